// Draw order among siblings: local z-order first, ties by order of arrival; negative orders below the parent.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/scene.h"

using namespace engine;

namespace {
// Shared by all nodes of the file, so SetUp clears it before each test.
std::vector<std::string> drawn;

class Named : public Node {
public:
    static Named* create(const std::string& name)
    {
        auto* n = createWithInit<Named>();
        n->setName(name);
        return n;
    }
    void draw(Renderer*, const AffineTransform&) override { drawn.push_back(getName()); }
};

std::vector<std::string> names(const Node* parent)
{
    std::vector<std::string> out;
    // The list is read without drawing anything, so it must already be sorted when getChildren()
    // returns it.
    for (const Node* c : parent->getChildren()) out.push_back(c->getName());
    return out;
}

class ZOrder : public ::testing::Test {
protected:
    void SetUp() override { drawn.clear(); }
    void TearDown() override
    {
        // Letting go of the root first leaves the drain to drop the last references, and its
        // children go with it.
        root = nullptr;
        AutoreleasePool::current().drain();
    }
    RefPtr<Named> root{Named::create("root")};
};
} // namespace

TEST_F(ZOrder, TiesGoByOrderOfArrival)
{
    root->addChild(Named::create("a"), 1);
    root->addChild(Named::create("b"), 0);
    root->addChild(Named::create("c"), 1);
    root->addChild(Named::create("d"), 0);
    root->addChild(Named::create("e"), -1);
    // Order -1 gives e, order 0 gives b and d, and order 1 gives a and c, each pair in the order
    // it was added.
    EXPECT_EQ(names(root.get()), (std::vector<std::string>{"e", "b", "d", "a", "c"}));
}

TEST_F(ZOrder, ManyTiesKeepTheirOrder)
{
    // A sort that is not stable would shuffle equal orders.
    std::vector<std::string> expected;
    for (int i = 0; i < 200; ++i) {
        std::string n = std::to_string(i);
        root->addChild(Named::create(n), i % 3 == 0 ? 2 : 0);
    }
    // One pass per order, lowest first, each in ascending i: 133 names of order 0, then the 67
    // multiples of three.
    for (int z : {0, 2})
        for (int i = 0; i < 200; ++i)
            if ((i % 3 == 0 ? 2 : 0) == z) expected.push_back(std::to_string(i));
    EXPECT_EQ(names(root.get()), expected);
}

TEST_F(ZOrder, ReorderingMakesTheChildTheLatestOfItsOrder)
{
    Named* a = Named::create("a");
    root->addChild(a, 0);
    root->addChild(Named::create("b"), 0);
    root->addChild(Named::create("c"), 5);
    // The value does not change, yet the call counts as a new arrival and moves a behind b.
    // Skipping equal values as a shortcut would break this.
    a->setLocalZOrder(0);
    EXPECT_EQ(names(root.get()), (std::vector<std::string>{"b", "a", "c"}));
    // Reordering through the parent also stores the new order in the child, as the last check
    // shows.
    root->reorderChild(a, 9);
    EXPECT_EQ(names(root.get()), (std::vector<std::string>{"b", "c", "a"}));
    EXPECT_EQ(a->getLocalZOrder(), 9);
}

TEST_F(ZOrder, AddingAtTheChildsOwnOrder)
{
    Named* a = Named::create("a");
    a->setLocalZOrder(3);
    // With no order given, the child's own 3 is used and not 0, so a ends up above b.
    root->addChild(a);
    root->addChild(Named::create("b"), 2);
    EXPECT_EQ(names(root.get()), (std::vector<std::string>{"b", "a"}));
}

TEST_F(ZOrder, NegativeOrdersDrawBelowTheParent)
{
    Named* mid = Named::create("mid");
    root->addChild(Named::create("above"), 1);
    root->addChild(mid, 0);
    root->addChild(Named::create("below"), -1);
    root->addChild(Named::create("same"), 0);
    mid->addChild(Named::create("mid-under"), -3);
    mid->addChild(Named::create("mid-over"), 0);
    // At order 2 it would be drawn last, so its absence from the list shows that a hidden node is
    // skipped.
    Named* hidden = Named::create("hidden");
    root->addChild(hidden, 2);
    hidden->setVisible(false);
    // Named::draw uses neither of its arguments, so no renderer is needed.
    root->visit(nullptr, AffineTransform::IDENTITY);
    // Each node draws its children of negative order, then itself, then the rest. The rule applies
    // again inside mid, so mid-under comes after root and not before it.
    EXPECT_EQ(drawn, (std::vector<std::string>{"below", "root", "mid-under", "mid", "mid-over", "same", "above"}));
}
