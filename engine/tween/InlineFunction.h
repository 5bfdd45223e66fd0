#pragma once
// InlineFunction<R(Args...), Capacity>: a move-only callable kept inside its own fixed buffer.
//
// Tween callbacks, getters and setters are stored in recycled tween slots; keeping them inline
// means that creating a tween never allocates. A callable larger than the buffer does not compile:
// capture a pointer or a Ref instead of whole objects.

#include <cstddef>
#include <cstring>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

// The default of InlineFunction's Batch: no batches.
struct NoBatch {};

template <class Signature, std::size_t Capacity = 48, class Batch = NoBatch>
class InlineFunction;

template <class R, class... Args, std::size_t Capacity, class Batch>
class InlineFunction<R(Args...), Capacity, Batch> {
public:
    // With a Batch type, a plain callable (see copyPlain) also comes with Batch::run<F> for its
    // type F: one call runs a whole batch of such callables, each from its own bytes, with F's
    // body inlined instead of a call through a pointer for each.
    struct NoRunner {
        constexpr bool operator==(const NoRunner&) const = default;
    };
    using Runner =
        std::conditional_t<std::is_same_v<Batch, NoBatch>, NoRunner, std::size_t (*)(const Batch&)>;

    InlineFunction() = default;
    InlineFunction(std::nullptr_t) {} // NOLINT: an empty callable reads naturally as nullptr

    template <
        class F, class D = std::decay_t<F>,
        class = std::enable_if_t<!std::is_same_v<D, InlineFunction> && std::is_invocable_r_v<R, D&, Args...>>>
    InlineFunction(F&& f) { // NOLINT: implicit, so that lambdas pass straight in
        static_assert(sizeof(D) <= Capacity,
                      "InlineFunction: this callable captures too much; capture a pointer or a Ref instead");
        static_assert(alignof(D) <= alignof(std::max_align_t), "InlineFunction: over-aligned callable");
        static_assert(std::is_nothrow_move_constructible_v<D>,
                      "InlineFunction: the callable must move without throwing");
        if constexpr (std::is_pointer_v<D>) {
            if (f == nullptr) return;
        }
        ::new (static_cast<void*>(storage_)) D(std::forward<F>(f));
        invoke_ = [](void* s, Args... a) -> R { return (*static_cast<D*>(s))(std::forward<Args>(a)...); };
        if constexpr (std::is_trivially_copyable_v<D> && std::is_trivially_destructible_v<D> &&
                      sizeof(D) <= kPlainSize && Capacity >= kPlainSize && alignof(D) <= alignof(void*)) {
            relocate_ = &relocatePlain;
            if constexpr (!std::is_same_v<Batch, NoBatch>) runner_ = &Batch::template run<D>;
        } else {
            relocate_ = [](void* to, void* from) noexcept {
                if (to) ::new (to) D(std::move(*static_cast<D*>(from)));
                static_cast<D*>(from)->~D();
            };
        }
    }

    InlineFunction(InlineFunction&& other) noexcept { takeFrom(other); }
    InlineFunction& operator=(InlineFunction&& other) noexcept {
        if (this != &other) {
            reset();
            takeFrom(other);
        }
        return *this;
    }
    InlineFunction(const InlineFunction&) = delete;
    InlineFunction& operator=(const InlineFunction&) = delete;
    ~InlineFunction() { reset(); }

    // Drops the stored callable (its captures are destroyed now).
    void reset() noexcept {
        if (relocate_) relocate_(nullptr, storage_);
        invoke_ = nullptr;
        relocate_ = nullptr;
    }
    [[nodiscard]] explicit operator bool() const { return invoke_ != nullptr; }
    // Calls the stored callable; it must not be empty.
    R operator()(Args... args) const { return invoke_(storage_, std::forward<Args>(args)...); }

    // A callable made of plain bytes (trivially copyable, at most kPlainSize bytes: a capture of a
    // pointer or two) may be run from a copy of its bytes kept elsewhere, so that a hot loop need
    // not reach this object. copyPlain copies the bytes to `to` (kPlainSize bytes, pointer-aligned)
    // and returns the function that calls them (invoker(to, args...)), or nullptr for any other
    // callable; restorePlain puts the bytes back, with what a mutable callable changed meanwhile.
    static constexpr std::size_t kPlainSize = 16;
    using Invoker = R (*)(void*, Args...);
    [[nodiscard]] Invoker copyPlain(void* to) const {
        if (relocate_ != &relocatePlain) return nullptr;
        std::memcpy(to, storage_, kPlainSize);
        return invoke_;
    }
    void restorePlain(const void* from) {
        if (relocate_ == &relocatePlain) std::memcpy(storage_, from, kPlainSize);
    }
    // The batch runner of a plain callable's type; none for any other callable.
    [[nodiscard]] Runner batchRunner() const { return relocate_ == &relocatePlain ? runner_ : Runner{}; }

private:
    static void relocatePlain(void* to, void* from) noexcept {
        if (to) std::memcpy(to, from, kPlainSize);
    }

    void takeFrom(InlineFunction& other) noexcept {
        if (!other.relocate_) return;
        other.relocate_(storage_, other.storage_);
        invoke_ = other.invoke_;
        relocate_ = other.relocate_;
        runner_ = other.runner_;
        other.invoke_ = nullptr;
        other.relocate_ = nullptr;
    }

    alignas(std::max_align_t) mutable unsigned char storage_[Capacity];
    R (*invoke_)(void*, Args...) = nullptr;
    void (*relocate_)(void*, void*) noexcept = nullptr;
    [[no_unique_address]] Runner runner_{};
};

} // namespace engine
