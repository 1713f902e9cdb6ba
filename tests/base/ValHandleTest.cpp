/*
 * Tests the copy-on-write handle ValHandle. Copies share one object. Non-const access copies that
 * object only while it is shared, through clone for polymorphic types and the copy constructor for
 * plain ones. Null access fails with fixed texts. root gives the handle its own object and blocks
 * copying until unroot. RootGuard undoes root when its scope ends, even through an exception.
 * Addresses are compared through peek, because const access does not trigger the copy that would
 * change them.
 */
#include "base/ValHandle.h"

#include <functional>
#include <stdexcept>
#include <string>

#include <gtest/gtest.h>

#include "base/RootGuard.h"

namespace zanthmerlow::base {
namespace {

// A polymorphic value: copies must keep the concrete class, so they go through clone.
class Shape {
public:
    explicit Shape(int size) : size(size) {}
    virtual ~Shape() = default;
    virtual Shape* clone() const { return new Shape(*this); }
    virtual std::string kind() const { return "shape"; }
    int size;
};

class Square : public Shape {
public:
    using Shape::Shape;
    Square* clone() const override { return new Square(*this); }
    std::string kind() const override { return "square"; }
};

// A plain value, copied by its copy constructor.
struct Counter {
    int value = 0;
};

// Constant access, which never copies: the way to look without disturbing sharing.
template <class T>
const T& peek(const ValHandle<T>& handle) {
    return *handle;
}

// Returns the message of an ApplicationException thrown by call, or "no exception"; exceptions of
// other types pass through.
template <class Call>
std::string errorText(Call call) {
    try {
        call();
    } catch (const ApplicationException& e) {
        return e.what();
    }
    return "no exception";
}

TEST(ValHandleTest, NonConstantAccessCopiesOnlyWhenShared) {
    ValHandle<Shape> first(new Square(1));
    ValHandle<Shape> second(first);
    const Shape* shared = &peek(first);

    // Non-const access while shared gives first its own clone before the write, leaving second on
    // the original object.
    first->size = 2;

    EXPECT_NE(shared, &peek(first));
    EXPECT_EQ("square", first->kind()) << "the copy keeps its concrete class";
    EXPECT_EQ(2, first->size);
    EXPECT_EQ(1, peek(second).size);
    EXPECT_EQ(shared, &peek(second));

    // Once first is the sole owner, a further write changes the object in place with no new copy.
    const Shape* own = &peek(first);
    first->size = 3;
    EXPECT_EQ(own, &peek(first)) << "sole owner changes in place";
}

TEST(ValHandleTest, ConstantAccessNeverCopies) {
    const ValHandle<Counter> first(new Counter{5});
    const ValHandle<Counter> second(first);
    EXPECT_EQ(&*first, &*second);
    EXPECT_EQ(5, second->value);
}

TEST(ValHandleTest, PlainValuesAreCopiedByCopyConstructor) {
    ValHandle<Counter> first(new Counter{1});
    ValHandle<Counter> second = first;
    (*second).value = 7;
    EXPECT_EQ(1, peek(first).value);
    EXPECT_EQ(7, peek(second).value);
}

TEST(ValHandleTest, HandleOfDerivedTypeConvertsAndShares) {
    ValHandle<Square> square(new Square(4));
    ValHandle<Shape> shape(square);
    // The converting constructor shares the derived object; the addresses match after upcasting
    // the Square pointer.
    EXPECT_EQ(static_cast<const Shape*>(&peek(square)), &peek(shape));
}

TEST(ValHandleTest, EmptyHandlesCopyAndAssignAsEmpty) {
    ValHandle<Counter> empty;
    ValHandle<Counter> copy(empty);
    ValHandle<Counter> assigned(new Counter{});
    assigned = empty;
    EXPECT_TRUE(copy.isNull());
    EXPECT_TRUE(assigned.isNull());
    EXPECT_TRUE(isNull(assigned));
    EXPECT_FALSE(isNotNull(copy));
    EXPECT_TRUE(ValHandle<Counter>(nullptr).isNull());
}

// "root on empty" fails with makeUnique's text, so root reaches makeUnique before any check of its
// own.
TEST(ValHandleTest, RefusalsCarryTheirTexts) {
    struct Case {
        const char* name;
        std::function<void()> call;
        std::string text;
    };
    const Case cases[] = {
        {"const -> on empty",
         [] {
             const ValHandle<Counter> empty;
             (void)empty->value;
         },
         "ValHandle<T> operator-> : is null!"},
        {"const * on empty",
         [] {
             const ValHandle<Counter> empty;
             (void)*empty;
         },
         "ValHandle<T> operator* : is null!"},
        {"non-const -> on empty", [] { ValHandle<Counter>()->value = 1; },
         "ValHandle<T> operator-> : is null!"},
        {"non-const * on empty", [] { (*ValHandle<Counter>()).value = 1; },
         "ValHandle<T> operator* : is null!"},
        {"makeUnique on empty", [] { ValHandle<Counter>().makeUnique(); },
         "ValHandle<T>::makeUnique : is null!"},
        {"root on empty", [] { ValHandle<Counter>().root(); },
         "ValHandle<T>::makeUnique : is null!"},
        {"root twice",
         [] {
             ValHandle<Counter> h(new Counter{});
             h.root();
             h.root();
         },
         "ValHandle<T>::root : is rooted!"},
        {"unroot unrooted", [] { ValHandle<Counter>(new Counter{}).unroot(); },
         "ValHandle<T>::unroot : is not rooted!"},
        {"copy rooted",
         [] {
             ValHandle<Counter> h(new Counter{});
             h.root();
             ValHandle<Counter> copy(h);
         },
         "ValHandle<T> constructor: src is rooted!"},
        {"convert rooted",
         [] {
             ValHandle<Square> h(new Square(1));
             h.root();
             ValHandle<Shape> copy(h);
         },
         "ValHandle<T> constructor: u is rooted!"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.text, errorText(c.call)) << c.name;
    }
}

TEST(ValHandleTest, NullAccessRaisesNullPointerException) {
    ValHandle<Counter> empty;
    // The null failures above, caught there as ApplicationException, also match
    // NullPointerException.
    EXPECT_THROW(empty->value = 1, NullPointerException);
    EXPECT_THROW(empty.makeUnique(), NullPointerException);
}

TEST(ValHandleTest, RootMakesTheObjectUniqueAndKeepsItInPlace) {
    ValHandle<Counter> rooted(new Counter{1});
    const ValHandle<Counter> other(rooted);
    // Rooting a shared handle gives it a private copy, so other keeps the original object with
    // value 1.
    rooted.root();
    const Counter* own = &peek(rooted);
    EXPECT_NE(own, &*other);
    rooted->value = 2;
    EXPECT_EQ(own, &peek(rooted));
    EXPECT_EQ(1, other->value);
}

TEST(ValHandleTest, AssigningFromRootedKeepsTargetObjectAndUnrootsIt) {
    ValHandle<Counter> rooted(new Counter{1});
    rooted.root();
    ValHandle<Counter> target(new Counter{2});
    target.root();

    // Assigning from a rooted source throws, and the target keeps its old object but is no longer
    // rooted, as the later unroot failure shows.
    EXPECT_EQ("ValHandle<T>::operator= : src is rooted!", errorText([&] { target = rooted; }));
    EXPECT_EQ(2, peek(target).value);
    EXPECT_EQ("ValHandle<T>::unroot : is not rooted!", errorText([&] { target.unroot(); }));
}

TEST(ValHandleTest, AssigningOntoRootedUnrootsAndShares) {
    ValHandle<Counter> source(new Counter{3});
    ValHandle<Counter> target(new Counter{4});
    target.root();
    // Assigning onto a rooted target unroots it and makes it share the source's object.
    target = source;
    EXPECT_EQ(&peek(source), &peek(target));
    ValHandle<Counter> copy(target);  // unrooted now, so copying works
    EXPECT_TRUE(copy.isNotNull());
}

TEST(ValHandleTest, UnrootAllowsSharingAgain) {
    ValHandle<Counter> handle(new Counter{1});
    handle.root();
    handle.unroot();
    ValHandle<Counter> copy(handle);
    EXPECT_EQ(&peek(handle), &peek(copy));
}

TEST(ValHandleTest, FreeNullTestsWorkOnRootedHandles) {
    ValHandle<Counter> handle(new Counter{});
    handle.root();
    EXPECT_TRUE(isNotNull(handle));
    EXPECT_FALSE(isNull(handle));
}

TEST(ValHandleTest, RootGuardUnrootsWhenTheScopeIsLeftByAnException) {
    ValHandle<Counter> handle(new Counter{1});
    try {
        // While the guard lives the handle is rooted, so copying it fails; the thrown exception
        // leaves the scope and the guard unroots it.
        RootGuard<ValHandle<Counter>> guard(handle);
        EXPECT_EQ("ValHandle<T> constructor: src is rooted!",
                  errorText([&] { ValHandle<Counter> copy(handle); }));
        throw std::runtime_error("edit failed");
    } catch (const std::runtime_error&) {
    }
    // After the guard's scope the handle can be copied again, and the copy shares its object.
    ValHandle<Counter> copy(handle);
    EXPECT_EQ(&peek(handle), &peek(copy));
}

}  // namespace
}  // namespace zanthmerlow::base
