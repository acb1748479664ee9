#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/ComponentCast.h"

using namespace engine;

namespace {

// Classes of the shapes the game has: a chain of bases, and an interface second in line, whose
// pointer differs from the component's.
class Role {
public:
    virtual ~Role() = default;
    int role = 7;
};
class Base : public Component {};
class Middle : public Base {};
class Leaf : public Middle {};
class Other : public Component {};
class WithRole : public Base, public Role {};

template <class T>
void ExpectSameAsDynamicCast(const std::vector<Component*>& all) {
    for (int pass = 0; pass < 2; ++pass)  // the second pass answers from what the first learnt
        for (Component* c : all) EXPECT_EQ(ComponentCast<T>(c), dynamic_cast<T*>(c)) << typeid(*c).name();
}

TEST(ComponentCastTest, AnswersAsDynamicCastForBasesLeavesUnrelatedClassesAndInterfaces) {
    std::vector<std::unique_ptr<Component>> owned;
    owned.push_back(std::make_unique<Base>());
    owned.push_back(std::make_unique<Middle>());
    owned.push_back(std::make_unique<Leaf>());
    owned.push_back(std::make_unique<Other>());
    owned.push_back(std::make_unique<WithRole>());
    std::vector<Component*> all;
    for (const auto& c : owned) all.push_back(c.get());
    ExpectSameAsDynamicCast<Component>(all);
    ExpectSameAsDynamicCast<Base>(all);
    ExpectSameAsDynamicCast<Middle>(all);
    ExpectSameAsDynamicCast<Leaf>(all);
    ExpectSameAsDynamicCast<Other>(all);
    ExpectSameAsDynamicCast<WithRole>(all);
    ExpectSameAsDynamicCast<Role>(all);
    Role* role = ComponentCast<Role>(all.back());
    ASSERT_NE(role, nullptr);
    EXPECT_EQ(role->role, 7);
    EXPECT_EQ(ComponentCast<Base>(nullptr), nullptr);
}

// More concrete classes than the table has room for: the answers stay right.
template <int N>
class Numbered : public Base {};

template <int... N>
std::vector<std::unique_ptr<Component>> MakeNumbered(std::integer_sequence<int, N...>) {
    std::vector<std::unique_ptr<Component>> out;
    (out.push_back(std::make_unique<Numbered<N>>()), ...);
    return out;
}

TEST(ComponentCastTest, StaysRightPastAsManyClassesAsItRemembers) {
    std::vector<std::unique_ptr<Component>> owned = MakeNumbered(std::make_integer_sequence<int, 90>());
    owned.push_back(std::make_unique<Other>());
    std::vector<Component*> all;
    for (const auto& c : owned) all.push_back(c.get());
    ExpectSameAsDynamicCast<Base>(all);
    ExpectSameAsDynamicCast<Numbered<42>>(all);
    ExpectSameAsDynamicCast<Other>(all);
}

}  // namespace
