#pragma once

namespace engine {

/// An intrusively reference-counted object; starts with one reference held by its creator.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    /// Takes one more reference.
    void retain();
    /// Drops one reference and deletes the object when none is left.
    void release();
    /// Hands the creator's reference to the current pool, which drops it at the end of the frame.
    Ref* autorelease();
    /// The number of references held now.
    unsigned referenceCount() const { return references_; }

protected:
    Ref() = default;

private:
    unsigned references_ = 1;
};

/// Retains a value that may be none.
inline void safeRetain(Ref* r) { if (r) r->retain(); }
/// Releases a value that may be none.
inline void safeRelease(Ref* r) { if (r) r->release(); }

/// Autoreleases a new object whose init succeeded; otherwise deletes it and gives none.
template <class T>
T* autoreleasedIfInit(T* object, bool initialised)
{
    if (!initialised) {
        delete object;
        return nullptr;
    }
    object->autorelease();
    return object;
}

/// Builds an object, runs its init with the given arguments and autoreleases it; none when init fails.
template <class T, class... Args>
T* createWithInit(Args&&... args)
{
    T* object = new T();
    return autoreleasedIfInit(object, object->init(static_cast<Args&&>(args)...));
}

/// A strong reference that retains on copy and releases on destruction.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { safeRetain(p_); }
    RefPtr(const RefPtr& o) : p_(o.p_) { safeRetain(p_); }
    RefPtr(RefPtr&& o) noexcept : p_(o.p_) { o.p_ = nullptr; }
    ~RefPtr() { safeRelease(p_); }
    RefPtr& operator=(RefPtr o) noexcept { T* t = p_; p_ = o.p_; o.p_ = t; return *this; }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    bool operator==(const RefPtr& o) const { return p_ == o.p_; }
    bool operator!=(const RefPtr& o) const { return p_ != o.p_; }

private:
    T* p_ = nullptr;
};

} // namespace engine
