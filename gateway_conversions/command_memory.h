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

}  // namespace zrl

#endif  // ZRL_COMMAND_MEMORY_H
