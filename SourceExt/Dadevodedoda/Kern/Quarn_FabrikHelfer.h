// Quarn_FabrikHelfer.h -- class factories: create and clone instances of registered classes by class name.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <type_traits>
#include <typeindex>
#include <typeinfo>

namespace Quarn_FabrikHelfer
{
// No argument to the constructor.
struct KeinArgument
{
};

// One registered class of the factory of base B whose constructor takes A.
template <class B, class A> class BasisHelfer
{
public:
    BasisHelfer(std::string klassenName, std::type_index typ) : klassenName(std::move(klassenName)), typ(typ) {}
    virtual ~BasisHelfer() = default;
    // Null when the class cannot be made that way.
    virtual B* Erstelle(A argument) const = 0;
    virtual B* Klone(const B& quelle) const = 0;

    std::string klassenName;
    std::type_index typ;
};

template <class B> class BasisHelfer<B, KeinArgument>
{
public:
    BasisHelfer(std::string klassenName, std::type_index typ) : klassenName(std::move(klassenName)), typ(typ) {}
    virtual ~BasisHelfer() = default;
    virtual B* Erstelle() const = 0;
    virtual B* Klone(const B& quelle) const = 0;

    std::string klassenName;
    std::type_index typ;
};

// Creation constructs a T from the argument; cloning copy-constructs one, and yields null for classes
// that forbid copies (world objects are copied through their own KopiereVon instead).
template <class B, class T, class A = KeinArgument> class Helfer : public BasisHelfer<B, A>
{
public:
    explicit Helfer(std::string klassenName) : BasisHelfer<B, A>(std::move(klassenName), std::type_index(typeid(T))) {}

    B* Erstelle(A argument) const override { return new T(argument); }
    B* Klone(const B& quelle) const override
    {
        if constexpr (std::is_copy_constructible_v<T>)
            return new T(static_cast<const T&>(quelle));
        else
            return nullptr;
    }
};

template <class B, class T> class Helfer<B, T, KeinArgument> : public BasisHelfer<B, KeinArgument>
{
public:
    explicit Helfer(std::string klassenName)
        : BasisHelfer<B, KeinArgument>(std::move(klassenName), std::type_index(typeid(T)))
    {
    }

    B* Erstelle() const override { return new T(); }
    B* Klone(const B& quelle) const override
    {
        if constexpr (std::is_copy_constructible_v<T>)
            return new T(static_cast<const T&>(quelle));
        else
            return nullptr;
    }
};

// The registry of one factory: class name -> type, type -> Helfer, both for the program's life.
// Main thread only.
template <class B, class A = KeinArgument> class Fabrik
{
public:
    using HelferTyp = BasisHelfer<B, A>;

    // The first registration of a name or a type wins; a Helfer that is not entered is destroyed.
    static void Registriere(HelferTyp* helfer)
    {
        std::unique_ptr<HelferTyp> besitz(helfer);
        auto& namen = Namen();
        auto& alle = Helfers();
        if (namen.count(helfer->klassenName) || alle.count(helfer->typ))
            return;
        namen.emplace(helfer->klassenName, helfer->typ);
        alle.emplace(helfer->typ, std::move(besitz));
    }

    // Null for a name without a class. Names are case-sensitive.
    static const HelferTyp* FindeNamen(const std::string& name)
    {
        const auto it = Namen().find(name);
        if (it == Namen().end())
            return nullptr;
        return FindeTyp(it->second);
    }

    // The Helfer of an instance's dynamic type; null for a class without registration.
    static const HelferTyp* FindeObjekt(const B& objekt) { return FindeTyp(std::type_index(typeid(objekt))); }

    static const HelferTyp* FindeTyp(std::type_index typ)
    {
        const auto it = Helfers().find(typ);
        return it == Helfers().end() ? nullptr : it->second.get();
    }

    static const std::map<std::string, std::type_index>& GetNamen() { return Namen(); }

private:
    static std::map<std::string, std::type_index>& Namen()
    {
        static std::map<std::string, std::type_index> namen;
        return namen;
    }
    static std::map<std::type_index, std::unique_ptr<HelferTyp>>& Helfers()
    {
        static std::map<std::type_index, std::unique_ptr<HelferTyp>> helfer;
        return helfer;
    }
};
}
