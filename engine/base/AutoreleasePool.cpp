#include "engine/base/AutoreleasePool.h"

#include <algorithm>

#include "engine/base/Ref.h"

namespace engine {

AutoreleasePool& AutoreleasePool::current()
{
    static AutoreleasePool pool;
    return pool;
}

void AutoreleasePool::add(Ref* object) { objects_.push_back(object); }

void AutoreleasePool::drain()
{
    // Releasing may delete objects whose destructors autorelease more: keep draining until empty.
    while (!objects_.empty()) {
        draining_.swap(objects_);
        for (Ref* r : draining_) r->release();
        draining_.clear();
    }
}

bool AutoreleasePool::contains(const Ref* object) const
{
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

} // namespace engine
