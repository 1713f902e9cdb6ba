/*
 * Checks the two shared handles. Copies of a RefHandle point at one object that either copy can
 * change, and a RefHandle of a derived type converts to one of its base. ConstHandle copies
 * likewise share one object, and one built from a std::shared_ptr shares that pointer's count.
 * Dereferencing an empty handle of either kind raises NullPointerException whose text names the
 * handle and the operator, and nullText turns each throw into one string comparison.
 */
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "base/ConstHandle.h"
#include "base/RefHandle.h"

namespace zanthmerlow::base {
namespace {

// The virtual destructor makes deleting a Derived through a Base pointer defined, which every
// handle here relies on since each holds a Derived as a Base.
struct Base {
    virtual ~Base() = default;
    int value = 0;
};
struct Derived : Base {};

// Returns what() of a NullPointerException thrown by call, or "no exception" when call returns
// normally; any other exception passes through to the test.
template <class Call>
std::string nullText(Call call) {
    try {
        call();
    } catch (const NullPointerException& e) {
        return e.what();
    }
    return "no exception";
}

TEST(RefHandleTest, CopiesShareOneMutableObject) {
    RefHandle<Base> first(new Derived);
    RefHandle<Base> second = first;
    first->value = 5;
    EXPECT_EQ(5, second->value);
    // Equal addresses from operator* prove the copy shares the object rather than holding one of
    // its own.
    EXPECT_EQ(&*first, &*second);
}

TEST(RefHandleTest, HandleOfDerivedTypeConvertsAndShares) {
    RefHandle<Derived> derived(new Derived);
    RefHandle<Base> base = derived;
    base->value = 2;
    EXPECT_EQ(2, derived->value);
}

TEST(RefHandleTest, EmptyAccessRaisesItsText) {
    RefHandle<Base> empty;
    // A const and a non-const empty handle are both dereferenced, so both forms of each operator
    // must raise the same text.
    const RefHandle<Base> constEmpty;
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ("RefHandle<T> operator* : is null!", nullText([&] { (void)*empty; }));
    EXPECT_EQ("RefHandle<T> operator* : is null!", nullText([&] { (void)*constEmpty; }));
    EXPECT_EQ("RefHandle<T> operator-> : is null!", nullText([&] { (void)empty->value; }));
    EXPECT_EQ("RefHandle<T> operator-> : is null!", nullText([&] { (void)constEmpty->value; }));
}

TEST(ConstHandleTest, CopiesShareAndEmptyAccessRaisesItsText) {
    ConstHandle<Base> first(new Derived);
    ConstHandle<Base> second;
    EXPECT_TRUE(second.isNull());
    second = first;
    EXPECT_TRUE(second.isNotNull());
    EXPECT_EQ(&*first, &*second);

    const ConstHandle<Base> empty;
    EXPECT_EQ("ConstHandle<T> operator* : is null!", nullText([&] { (void)*empty; }));
    EXPECT_EQ("ConstHandle<T> operator-> : is null!", nullText([&] { (void)empty->value; }));
}

TEST(ConstHandleTest, AHandleFromASharedPointerSharesItsObjectAndCount) {
    const std::shared_ptr<const Base> owner = std::make_shared<Derived>();
    {
        const ConstHandle<Base> handle(owner);
        EXPECT_EQ(owner.get(), &*handle);
        // The handle holds a second share of owner's object, giving count 2 while it lives and 1
        // again once the inner scope ends.
        EXPECT_EQ(2, owner.use_count());
    }
    EXPECT_EQ(1, owner.use_count());

    // An empty shared_ptr yields a handle that reports isNull instead of failing at construction.
    const ConstHandle<Base> empty(std::shared_ptr<const Base>{});
    EXPECT_TRUE(empty.isNull());
    EXPECT_EQ("ConstHandle<T> operator* : is null!", nullText([&] { (void)*empty; }));
}

}  // namespace
}  // namespace zanthmerlow::base
