#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Ref;

/// Holds the references handed over by autorelease until it is drained, at the end of every frame.
class AutoreleasePool {
public:
    /// The pool autorelease hands references to.
    static AutoreleasePool& current();

    /// Takes over one reference of the object.
    void add(Ref* object);
    /// Drops every held reference; objects nobody else retains are deleted.
    void drain();
    /// Whether the object is waiting in the pool.
    bool contains(const Ref* object) const;
    /// The number of references waiting.
    std::size_t size() const { return objects_.size(); }

private:
    std::vector<Ref*> objects_;
    std::vector<Ref*> draining_;
};

} // namespace engine
