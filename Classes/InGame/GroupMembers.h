#pragma once

#include <cstddef>
#include <set>

class Bubble;

/// The bubbles a group covers, each kept alive while the group covers it: a covered bubble may burst or fall
/// before the group is freed, and the group still walks its members then.
class GroupMembers {
public:
    GroupMembers() = default;
    GroupMembers(const GroupMembers&) = delete;
    GroupMembers& operator=(const GroupMembers&) = delete;
    /// Lets go of every member.
    ~GroupMembers();

    /// Adds a member (kept alive); false when it was one already.
    bool insert(Bubble* bubble);
    /// Lets go of every member; each lives on at least until the end of the frame.
    void clear();
    bool empty() const { return members_.empty(); }
    size_t size() const { return members_.size(); }
    size_t count(Bubble* bubble) const { return members_.count(bubble); }
    std::set<Bubble*>::const_iterator begin() const { return members_.begin(); }
    std::set<Bubble*>::const_iterator end() const { return members_.end(); }

private:
    std::set<Bubble*> members_;
};
