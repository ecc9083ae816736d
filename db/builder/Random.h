#pragma once
// Seeded pseudo-random source of the generated rows. It is the same on every
// platform and standard library (SplitMix64 with its own range arithmetic),
// so one seed always gives the same archive.
#include <cstdint>
#include <vector>

class Random {
 public:
  explicit Random(uint64_t seed) : state_(seed) {}
  // An independent stream for one item (product number, table part).
  static Random stream(uint64_t seed, uint64_t item, uint64_t part = 0) {
    Random r(seed * 0x9E3779B97F4A7C15ull ^ (item + 1) * 0xBF58476D1CE4E5B9ull ^
             (part + 1) * 0x94D049BB133111EBull);
    r.next();
    return r;
  }

  uint64_t next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // Uniform integer in [lo, hi].
  int range(int lo, int hi) {
    if (hi <= lo) return lo;
    return lo + int(next() % uint64_t(hi - lo + 1));
  }
  double real() { return double(next() >> 11) / double(1ull << 53); }
  bool chance(double p) { return real() < p; }
  template <class T>
  const T &pick(const std::vector<T> &items) {
    return items[size_t(range(0, int(items.size()) - 1))];
  }
  // Up to n distinct items, in the order of the source.
  template <class T>
  std::vector<T> sample(const std::vector<T> &items, int n) {
    std::vector<T> result;
    int wanted = n;
    for (size_t i = 0; i < items.size() && wanted > 0; ++i) {
      const int left = int(items.size() - i);
      if (range(1, left) <= wanted) {
        result.push_back(items[i]);
        --wanted;
      }
    }
    return result;
  }

 private:
  uint64_t state_;
};
