// Working memory of a command: the one place where the gateways allocate memory of their own. The
// stand-in host of the tests links its own definition of the two functions, so that any of these
// allocations can be made to fail on purpose.
#ifndef ZRL_COMMAND_MEMORY_H
#define ZRL_COMMAND_MEMORY_H

#include <cstddef>
#include <memory>
#include <type_traits>

namespace zrl {

// A block of at least `bytes` bytes, suitably aligned for any type, or null.
void* command_allocate(std::size_t bytes) noexcept;
void command_release(void* block) noexcept;

struct CommandReleaser {
    void operator()(void* block) const noexcept { command_release(block); }
};

// An array of plain records in command memory, released on every path. Its elements are left
// as the allocator gives them: each is written before it is read.
template <typename T>
class CommandArray {
    static_assert(std::is_trivially_copyable<T>::value && std::is_trivially_destructible<T>::value,
                  "plain records only: nothing is constructed or destroyed");

  public:
    // Room for `count` elements; false, with nothing held, when the allocation fails. An empty
    // array takes no memory and holds no pointer.
    bool allocate(std::size_t count) {
        block_.reset();
        if (count == 0) {
            return true;
        }
        if (count > static_cast<std::size_t>(-1) / sizeof(T)) {
            return false;
        }
        block_.reset(static_cast<T*>(command_allocate(count * sizeof(T))));
        return block_ != nullptr;
    }

    T* get() const { return block_.get(); }
    T& operator[](std::size_t index) const { return block_.get()[index]; }

  private:
    std::unique_ptr<T, CommandReleaser> block_;
};

// The same, held in the object itself when there are at most `InPlace` elements (a command keeps
// the object on its stack): a call on a small robot then takes no memory of its own. Aligned as
// command memory is; neither copied nor moved, since it may point into itself.
template <typename T, std::size_t InPlace>
class SmallArray {
  public:
    SmallArray() = default;
    SmallArray(const SmallArray&) = delete;
    SmallArray& operator=(const SmallArray&) = delete;

    // Room for `count` elements; false, with nothing held, when the allocation fails.
    bool allocate(std::size_t count) {
        if (count <= InPlace) {
            allocated_.allocate(0);
            data_ = in_place_;
            return true;
        }
        data_ = allocated_.allocate(count) ? allocated_.get() : nullptr;
        return data_ != nullptr;
    }

    T* get() const { return data_; }
    T& operator[](std::size_t index) const { return data_[index]; }

  private:
    alignas(std::max_align_t) T in_place_[InPlace];
    CommandArray<T> allocated_;
    T* data_ = nullptr;
};

}  // namespace zrl

#endif  // ZRL_COMMAND_MEMORY_H
