#include "InGame/GroupMembers.h"

#include "InGame/Bubble.h"

GroupMembers::~GroupMembers() { clear(); }

bool GroupMembers::insert(Bubble* bubble)
{
    if (!bubble || !members_.insert(bubble).second) return false;
    bubble->retain();
    return true;
}

void GroupMembers::clear()
{
    // Deferred: a caller may still be walking a copy of the members.
    for (Bubble* b : members_) b->autorelease();
    members_.clear();
}
