/*
 * Counts references inside the object, which deletes itself when the last is released, so it must
 * be created with new.
 */
#include "engine/base/Ref.h"

#include <cassert>

#include "engine/base/AutoreleasePool.h"

namespace engine {

Ref::~Ref() = default;

void Ref::retain()
{
    assert(references_ > 0 && "retain of a deleted object");
    ++references_;
}

void Ref::release()
{
    assert(references_ > 0 && "release of a deleted object");
    if (--references_ == 0) delete this;
}

Ref* Ref::autorelease()
{
    AutoreleasePool::current().add(this);
    return this;
}

} // namespace engine
