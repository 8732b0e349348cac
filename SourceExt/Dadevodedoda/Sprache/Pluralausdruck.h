// Pluralausdruck.h -- the plural-forms expressions of message catalogues: tree, evaluation and compiler.
#pragma once

#include <memory>
#include <string>

namespace gnu_gettext
{
namespace lambda
{
// Declared ahead because plural_ptr is needed inside the class itself, as the result of clone.
// Parents hold their children through plural_ptr, and no method changes a node after construction,
// so a tree gives the same result whenever it is evaluated with the same n.
class plural;
using plural_ptr = std::shared_ptr<plural>;

// One node of a compiled expression. All arithmetic is on signed 32-bit ints with wrap-around.
class plural
{
public:
    // Evaluates the subtree recursively: inner nodes pass the same n to their children and combine
    // the results, and only identity turns n into a value. Children are dereferenced without a
    // test, so they must not be null.
    virtual int operator()(int n) const = 0;
    // Each override copies its children through their own clone, so the new tree keeps the
    // concrete node types but shares no node with the old one.
    virtual plural_ptr clone() const = 0;
    virtual ~plural() = default;
};

class number : public plural
{
public:
    explicit number(int wert) : wert(wert) {}
    int operator()(int) const override { return wert; }
    plural_ptr clone() const override { return std::make_shared<number>(wert); }

private:
    int wert;
};

// The leaf through which the argument enters the tree; it has no state, so clone has nothing to
// copy.
class identity : public plural
{
public:
    int operator()(int n) const override { return n; }
    plural_ptr clone() const override { return std::make_shared<identity>(); }
};

// Keeps the operand for the one-operand operators and leaves both pure functions open, so it
// cannot be instantiated itself; the derived classes inherit its constructor.
class unary : public plural
{
public:
    explicit unary(plural_ptr op) : op(std::move(op)) {}

protected:
    plural_ptr op;
};

// Keeps the operands of the two-operand operators. The classes made by the macro below compute
// links, then rechts, before applying the operator, so both sides are evaluated even when one
// would settle the result. Shift counts keep only their low five bits: shl with a = 1 and b = 33
// computes 33 & 31 = 1 and gives 2. A divisor of 0 makes div and mod give 0.
class binary : public plural
{
public:
    binary(plural_ptr links, plural_ptr rechts) : links(std::move(links)), rechts(std::move(rechts)) {}

protected:
    plural_ptr links;
    plural_ptr rechts;
};

class conditional : public plural
{
public:
    conditional(plural_ptr bedingung, plural_ptr dann, plural_ptr sonst)
        : bedingung(std::move(bedingung)), dann(std::move(dann)), sonst(std::move(sonst))
    {
    }
    // A nonzero condition counts as true, and just the chosen branch is evaluated. With the
    // condition n != 1 and the branches 1 and 0, n = 1 gives 0 and n = 5 gives 1.
    int operator()(int n) const override { return (*bedingung)(n) ? (*dann)(n) : (*sonst)(n); }
    plural_ptr clone() const override
    {
        return std::make_shared<conditional>(bedingung->clone(), dann->clone(), sonst->clone());
    }

private:
    plural_ptr bedingung, dann, sonst;
};

// The argument ausdruck is pasted in after v is computed, so it must be written in terms of v. In
// minus, v = 1 becomes 0u - 1u, all bits set, which converts to -1; INT_MIN maps to itself.
#define GNU_GETTEXT_UNAER(name, ausdruck)                                                                              \
    class name : public unary                                                                                          \
    {                                                                                                                  \
    public:                                                                                                            \
        using unary::unary;                                                                                            \
        int operator()(int n) const override                                                                           \
        {                                                                                                              \
            const int v = (*op)(n);                                                                                    \
            return ausdruck;                                                                                           \
        }                                                                                                              \
        plural_ptr clone() const override { return std::make_shared<name>(op->clone()); }                              \
    };

// Unsigned arithmetic gives the wrap-around without undefined behaviour.
GNU_GETTEXT_UNAER(minus, static_cast<int>(0u - static_cast<unsigned>(v)))
GNU_GETTEXT_UNAER(l_not, v == 0 ? 1 : 0)
GNU_GETTEXT_UNAER(bin_not, ~v)
#undef GNU_GETTEXT_UNAER

#define GNU_GETTEXT_BINAER(name, ausdruck)                                                                             \
    class name : public binary                                                                                         \
    {                                                                                                                  \
    public:                                                                                                            \
        using binary::binary;                                                                                          \
        int operator()(int n) const override                                                                           \
        {                                                                                                              \
            const int a = (*links)(n);                                                                                 \
            const int b = (*rechts)(n);                                                                                \
            return ausdruck;                                                                                           \
        }                                                                                                              \
        plural_ptr clone() const override { return std::make_shared<name>(links->clone(), rechts->clone()); }          \
    };

GNU_GETTEXT_BINAER(mul, static_cast<int>(static_cast<unsigned>(a) * static_cast<unsigned>(b)))
// INT_MIN / -1 traps on x86; its wrapped quotient is INT_MIN and the remainder 0.
GNU_GETTEXT_BINAER(div, b == 0 ? 0 : (b == -1 ? static_cast<int>(0u - static_cast<unsigned>(a)) : a / b))
GNU_GETTEXT_BINAER(mod, (b == 0 || b == -1) ? 0 : a % b)
GNU_GETTEXT_BINAER(add, static_cast<int>(static_cast<unsigned>(a) + static_cast<unsigned>(b)))
GNU_GETTEXT_BINAER(sub, static_cast<int>(static_cast<unsigned>(a) - static_cast<unsigned>(b)))
GNU_GETTEXT_BINAER(shl, static_cast<int>(static_cast<unsigned>(a) << (static_cast<unsigned>(b) & 31u)))
GNU_GETTEXT_BINAER(shr, a >> (static_cast<unsigned>(b) & 31u))
GNU_GETTEXT_BINAER(lt, a < b ? 1 : 0)
GNU_GETTEXT_BINAER(gt, a > b ? 1 : 0)
GNU_GETTEXT_BINAER(lte, a <= b ? 1 : 0)
GNU_GETTEXT_BINAER(gte, a >= b ? 1 : 0)
GNU_GETTEXT_BINAER(eq, a == b ? 1 : 0)
GNU_GETTEXT_BINAER(neq, a != b ? 1 : 0)
GNU_GETTEXT_BINAER(bin_and, a& b)
GNU_GETTEXT_BINAER(bin_xor, a ^ b)
GNU_GETTEXT_BINAER(bin_or, a | b)
#undef GNU_GETTEXT_BINAER

// The logical operators evaluate their right side only when the left does not decide.
class l_and : public binary
{
public:
    using binary::binary;
    // Normalises to 0 or 1: operands 2 and 4 give 1 here, while bin_and of the same values gives
    // 0. The macro is no use for this class, since it would evaluate rechts before looking at
    // links.
    int operator()(int n) const override { return ((*links)(n) && (*rechts)(n)) ? 1 : 0; }
    plural_ptr clone() const override { return std::make_shared<l_and>(links->clone(), rechts->clone()); }
};

class l_or : public binary
{
public:
    using binary::binary;
    // Operands 2 and 4 give 1 here, where bin_or gives 6.
    int operator()(int n) const override { return ((*links)(n) || (*rechts)(n)) ? 1 : 0; }
    plural_ptr clone() const override { return std::make_shared<l_or>(links->clone(), rechts->clone()); }
};

// The tree of a complete expression, or null when the text is not one. Nesting is bounded, so a
// hostile header cannot exhaust the stack while compiling, evaluating or freeing the tree.
plural_ptr compile(const char* text);

} // namespace lambda
} // namespace gnu_gettext
