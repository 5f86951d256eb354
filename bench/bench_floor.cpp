// The floor for the conversion commands: what no implementation of a command can avoid at N
// samples, measured with the standard library alone.
//   - the trigonometry of each sample (sine and cosine of three angles for the angle
//     constructors, none for xyz2tr, three atan2 with one sine and cosine for the extractions);
//   - one write of the output into fresh memory, whose pages are touched here for the first
//     time, as those of the host's new result matrix are at large N (a block of that size is a
//     new mapping for the allocator too).
// The commands read their inputs where the caller holds them. A command registered through the
// stack interface got a copy of every input first; the floor with that copy (the same allocator,
// malloc then memcpy, and so the same reuse of freed memory) is measured beside it.
//
// Usage: zrl_bench_floor KIND N REPETITIONS [parts]
//   KIND: angles | xyz | extract. Prints "floor KIND N SECONDS_PER_SAMPLE" and
//   "floor-copy KIND N SECONDS_PER_SAMPLE", the medians of the repetitions after two warm-up
//   runs, measured in turn; with "parts", also "part KIND N WHAT SECONDS_PER_SAMPLE" for the
//   copy, the trigonometry (output written to warm memory) and the fresh write alone.
#include <sys/mman.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

namespace {

// Sink for one value of every output, so that no loop can be dropped as dead.
volatile double g_sink;

[[noreturn]] void out_of_memory() {
    std::fprintf(stderr, "out of memory\n");
    std::exit(1);
}

// The host's copy of an input matrix: allocated as the host allocates, then copied.
struct HostCopy {
    double* data;
    HostCopy(const double* input, size_t count)
        : data(static_cast<double*>(std::malloc(count * sizeof(double)))) {
        if (data == nullptr) {
            out_of_memory();
        }
        std::memcpy(data, input, count * sizeof(double));
    }
    ~HostCopy() { std::free(data); }
    HostCopy(const HostCopy&) = delete;
    HostCopy& operator=(const HostCopy&) = delete;
};

// Fresh pages straight from the kernel: the first write to each one faults.
struct FreshMemory {
    double* data;
    size_t bytes;
    explicit FreshMemory(size_t count) : bytes(count * sizeof(double)) {
        void* p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (p == MAP_FAILED) {
            out_of_memory();
        }
        data = static_cast<double*>(p);
    }
    ~FreshMemory() { munmap(data, bytes); }
    FreshMemory(const FreshMemory&) = delete;
    FreshMemory& operator=(const FreshMemory&) = delete;
};

// Angle constructors: N x 3 angles in, 4 x 4N out. Each sample's six trigonometric values are
// written as its rotation, the rest of the transform as constants.
void angles_trig(const double* in, size_t n, double* out) {
    for (size_t i = 0; i < n; ++i) {
        const double s1 = std::sin(in[i]), c1 = std::cos(in[i]);
        const double s2 = std::sin(in[n + i]), c2 = std::cos(in[n + i]);
        const double s3 = std::sin(in[2 * n + i]), c3 = std::cos(in[2 * n + i]);
        double* T = out + 16 * i;
        T[0] = c1, T[1] = s1, T[2] = c2, T[3] = 0;
        T[4] = s2, T[5] = c3, T[6] = s3, T[7] = 0;
        T[8] = c1, T[9] = s2, T[10] = c3, T[11] = 0;
        T[12] = 0, T[13] = 0, T[14] = 0, T[15] = 1;
    }
}

// Translation constructor: no trigonometry, only x, y, z copied into the transform.
void xyz_trig(const double* in, size_t n, double* out) {
    for (size_t i = 0; i < n; ++i) {
        double* T = out + 16 * i;
        T[0] = 1, T[1] = 0, T[2] = 0, T[3] = 0;
        T[4] = 0, T[5] = 1, T[6] = 0, T[7] = 0;
        T[8] = 0, T[9] = 0, T[10] = 1, T[11] = 0;
        T[12] = in[i], T[13] = in[n + i], T[14] = in[2 * n + i], T[15] = 1;
    }
}

// Extractions: 4 x 4N transforms in, N x 3 angles out. One atan2, the sine and cosine of its
// result, then two atan2 of arguments built from them.
void extract_trig(const double* in, size_t n, double* out) {
    for (size_t i = 0; i < n; ++i) {
        const double* T = in + 16 * i;
        const double a1 = std::atan2(T[9], T[8]);
        const double s = std::sin(a1), c = std::cos(a1);
        out[i] = a1;
        out[n + i] = std::atan2(T[8] * c + T[9] * s, T[10]);
        out[2 * n + i] = std::atan2(T[1] * c - s * T[0], T[5] * c - s * T[4]);
    }
}

// The output written once with no computation: what the fresh write alone costs.
void write_only(const double* /*in*/, size_t count, double* out) {
    for (size_t i = 0; i < count; ++i) {
        out[i] = 1.0;
    }
}

using Trig = void (*)(const double*, size_t, double*);

struct Kind {
    const char* name;
    Trig trig;
    size_t in_per_sample;
    size_t out_per_sample;
};

const Kind kKinds[] = {
    {"angles", angles_trig, 3, 16}, {"xyz", xyz_trig, 3, 16}, {"extract", extract_trig, 16, 3}};

std::vector<double> uniform(size_t count, unsigned seed) {
    std::mt19937_64 gen(seed);
    std::uniform_real_distribution<double> dist(-M_PI, M_PI);
    std::vector<double> v(count);
    for (double& x : v) {
        x = dist(gen);
    }
    return v;
}

// Rotations from random Z-Y-Z angles, placed as the 4 x 4N stack the commands take.
std::vector<double> transforms(size_t n) {
    const std::vector<double> a = uniform(3 * n, 2);
    std::vector<double> stack(16 * n, 0.0);
    for (size_t i = 0; i < n; ++i) {
        const double c1 = std::cos(a[3 * i]), s1 = std::sin(a[3 * i]);
        const double c2 = std::cos(a[3 * i + 1]), s2 = std::sin(a[3 * i + 1]);
        const double c3 = std::cos(a[3 * i + 2]), s3 = std::sin(a[3 * i + 2]);
        double* T = &stack[16 * i];
        T[0] = c1 * c2 * c3 - s1 * s3, T[1] = c1 * s3 + s1 * c2 * c3, T[2] = -s2 * c3;
        T[4] = -c1 * c2 * s3 - s1 * c3, T[5] = c1 * c3 - s1 * c2 * s3, T[6] = s2 * s3;
        T[8] = c1 * s2, T[9] = s1 * s2, T[10] = c2, T[15] = 1;
    }
    return stack;
}

// Median of `repetitions` timed runs of `work`, after two untimed ones that let the allocator
// settle into the state it keeps for blocks of this size.
double median_seconds(const std::function<void()>& work, int repetitions) {
    work();
    work();
    std::vector<double> seconds;
    for (int r = 0; r < repetitions; ++r) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto stop = std::chrono::steady_clock::now();
        seconds.push_back(std::chrono::duration<double>(stop - start).count());
    }
    std::sort(seconds.begin(), seconds.end());
    return seconds[seconds.size() / 2];
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 4) {
        std::fprintf(stderr, "usage: %s angles|xyz|extract N REPETITIONS [parts]\n", argv[0]);
        return 2;
    }
    const Kind* kind = nullptr;
    for (const Kind& k : kKinds) {
        if (std::strcmp(argv[1], k.name) == 0) {
            kind = &k;
        }
    }
    const size_t n = std::strtoull(argv[2], nullptr, 10);
    const int repetitions = std::max(1, std::atoi(argv[3]));
    const bool parts = argc > 4 && std::strcmp(argv[4], "parts") == 0;
    if (kind == nullptr || n == 0) {
        std::fprintf(stderr, "unknown kind or no samples\n");
        return 2;
    }
    const std::vector<double> input =
        kind->trig == extract_trig ? transforms(n) : uniform(3 * n, 1);
    const size_t in_count = kind->in_per_sample * n;
    const size_t out_count = kind->out_per_sample * n;
    const auto per_sample = [n](double seconds) { return seconds / static_cast<double>(n); };

    const double floor = median_seconds(
        [&] {
            const FreshMemory out(out_count);
            kind->trig(input.data(), n, out.data);
            g_sink = out.data[out_count / 2];
        },
        repetitions);
    const double floor_with_copy = median_seconds(
        [&] {
            const HostCopy copy(input.data(), in_count);
            const FreshMemory out(out_count);
            kind->trig(copy.data, n, out.data);
            g_sink = out.data[out_count / 2];
        },
        repetitions);
    std::printf("floor %s %zu %.6e\n", kind->name, n, per_sample(floor));
    std::printf("floor-copy %s %zu %.6e\n", kind->name, n, per_sample(floor_with_copy));
    if (!parts) {
        return 0;
    }
    const double copy = median_seconds(
        [&] {
            const HostCopy copy(input.data(), in_count);
            g_sink = copy.data[in_count / 2];
        },
        repetitions);
    std::vector<double> warm(out_count, 0.0);
    const double trig = median_seconds(
        [&] {
            kind->trig(input.data(), n, warm.data());
            g_sink = warm[out_count / 2];
        },
        repetitions);
    const double write = median_seconds(
        [&] {
            const FreshMemory out(out_count);
            write_only(nullptr, out_count, out.data);
            g_sink = out.data[out_count / 2];
        },
        repetitions);
    std::printf("part %s %zu copy %.6e\n", kind->name, n, per_sample(copy));
    std::printf("part %s %zu trig %.6e\n", kind->name, n, per_sample(trig));
    std::printf("part %s %zu write %.6e\n", kind->name, n, per_sample(write));
    return 0;
}
