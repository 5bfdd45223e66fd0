#include "engine/tween/GlidePlan.h"

#include "engine/tween/TweenPlayer.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {
namespace {

// std::clamp to [lo, hi] as two selects: the same result for every input, NaN and signed zeros
// included (max(v, lo) is v < lo ? lo : v, min(m, hi) is hi < m ? hi : m).
inline double clampSelect(double v, double lo, double hi) {
    return std::min(std::max(v, lo), hi);
}

// Plan places [first, first + count) for lanes [at, at + count), one entry at a time: any curve.
template <Ease kEase>
void planEach(const GlideLanes& l, std::size_t at, std::size_t first, std::size_t count, double deltaTime,
              GlidePlan& plan) {
    for (std::size_t i = first; i < first + count; ++i, ++at) {
        const double p = l.position[at] + deltaTime;
        const double local = p - l.delay[at];
        plan.inLoop[i] =
            static_cast<int>(p < l.limit[at]) & static_cast<int>(local + kTimeEpsilon < l.loopEnd[at]);
        const double seconds = clampSelect(local - l.loopStart[at], 0.0, l.duration[at]);
        const double back = l.back[at];
        const double u = back + (1.0 - 2.0 * back) * clampSelect(seconds * l.inverseDuration[at], 0.0, 1.0);
        const float eased = TweenPlayer::easedProgress(kEase, u);
        const float a = l.from[at], b = l.to[at];
        // TweenPlayer::between, with (b - a) * offset reckoned once a loop.
        const float inside = a + (b - a) * eased;
        plan.position[i] = p;
        plan.eased[i] = eased;
        plan.first[i] = (eased == 1.0f ? b : eased == 0.0f ? a : inside) + l.shift[at];
    }
}

template <Ease kEase>
void planRun(const GlideLanes& l, std::size_t at, std::size_t count, double deltaTime, GlidePlan& plan) {
    planEach<kEase>(l, at, 0, count, deltaTime, plan);
}

#if defined(__SSE2__)

// The curves of evaluateEase that are products and sums, four floats at once, term for term.
[[nodiscard]] constexpr bool vectorised(Ease ease) {
    return ease <= Ease::InOutCubic;
}

inline __m128 select(__m128 mask, __m128 yes, __m128 no) {
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

template <Ease kEase>
inline __m128 curve(__m128 t) {
    const __m128 one = _mm_set1_ps(1.0f), two = _mm_set1_ps(2.0f), four = _mm_set1_ps(4.0f),
                 half = _mm_set1_ps(0.5f);
    if constexpr (kEase == Ease::Linear) return t;
    if constexpr (kEase == Ease::InQuad) return _mm_mul_ps(t, t);
    if constexpr (kEase == Ease::OutQuad) return _mm_mul_ps(t, _mm_sub_ps(two, t));
    if constexpr (kEase == Ease::InOutQuad) {
        const __m128 in = _mm_mul_ps(_mm_mul_ps(two, t), t);
        const __m128 out =
            _mm_add_ps(_mm_set1_ps(-1.0f), _mm_mul_ps(_mm_sub_ps(four, _mm_mul_ps(two, t)), t));
        return select(_mm_cmplt_ps(t, half), in, out);
    }
    if constexpr (kEase == Ease::InCubic) return _mm_mul_ps(_mm_mul_ps(t, t), t);
    if constexpr (kEase == Ease::OutCubic) {
        const __m128 u = _mm_sub_ps(t, one);
        return _mm_add_ps(_mm_mul_ps(_mm_mul_ps(u, u), u), one);
    }
    if constexpr (kEase == Ease::InOutCubic) {
        const __m128 in = _mm_mul_ps(_mm_mul_ps(_mm_mul_ps(four, t), t), t);
        const __m128 u = _mm_sub_ps(_mm_mul_ps(two, t), two);
        const __m128 out = _mm_add_ps(_mm_mul_ps(_mm_mul_ps(_mm_mul_ps(half, u), u), u), one);
        return select(_mm_cmplt_ps(t, half), in, out);
    }
    return t;
}

// The lanes of doubles that planning reads, from the run's first entry on.
struct DoubleLanes {
    const double *position, *delay, *limit, *loopEnd, *loopStart, *duration, *inverse, *back;
};

// planEach's reckoning in doubles for the two entries at place i: stores their new playheads, sets
// two bits of `inLoop` and returns u. maxpd(lo, v) is lo > v ? lo : v and minpd(hi, m) is
// hi < m ? hi : m: the clamps' selects exactly.
inline __m128d progressPair(const DoubleLanes& d, std::size_t i, __m128d deltaTime, double* planned,
                            int& inLoop) {
    const __m128d zero = _mm_setzero_pd(), one = _mm_set1_pd(1.0);
    const __m128d p = _mm_add_pd(_mm_loadu_pd(d.position + i), deltaTime);
    const __m128d local = _mm_sub_pd(p, _mm_loadu_pd(d.delay + i));
    const __m128d stays =
        _mm_and_pd(_mm_cmplt_pd(p, _mm_loadu_pd(d.limit + i)),
                   _mm_cmplt_pd(_mm_add_pd(local, _mm_set1_pd(kTimeEpsilon)), _mm_loadu_pd(d.loopEnd + i)));
    inLoop = _mm_movemask_pd(stays);
    _mm_storeu_pd(planned + i, p);
    const __m128d seconds = _mm_min_pd(_mm_loadu_pd(d.duration + i),
                                       _mm_max_pd(zero, _mm_sub_pd(local, _mm_loadu_pd(d.loopStart + i))));
    const __m128d x = _mm_min_pd(one, _mm_max_pd(zero, _mm_mul_pd(seconds, _mm_loadu_pd(d.inverse + i))));
    const __m128d back = _mm_loadu_pd(d.back + i);
    const __m128d sign = _mm_sub_pd(one, _mm_add_pd(back, back)); // 1 - 2 * back, exactly
    return _mm_add_pd(back, _mm_mul_pd(sign, x));
}

// Two masks of two doubles as one mask of four floats.
inline __m128 narrow(__m128d low, __m128d high) {
    return _mm_shuffle_ps(_mm_castpd_ps(low), _mm_castpd_ps(high), _MM_SHUFFLE(2, 0, 2, 0));
}

// Four bools (one byte each, little-endian) by the four bits of a mask.
constexpr std::array<uint32_t, 16> kInLoopBytes = [] {
    std::array<uint32_t, 16> bytes{};
    for (uint32_t m = 0; m < 16; ++m)
        for (uint32_t bit = 0; bit < 4; ++bit)
            if (m & (1u << bit)) bytes[m] |= 1u << (8 * bit);
    return bytes;
}();

// planEach's reckoning four entries at once: the doubles two by two, the floats four by four.
template <Ease kEase>
void planQuads(const GlideLanes& l, std::size_t at, std::size_t count, double deltaTime, GlidePlan& plan) {
    if (count < 4) return planEach<kEase>(l, at, 0, count, deltaTime, plan);
    const __m128d dt = _mm_set1_pd(deltaTime), zero = _mm_setzero_pd(), one = _mm_set1_pd(1.0);
    const __m128 zeroF = _mm_setzero_ps(), oneF = _mm_set1_ps(1.0f);
    // The lanes' arrays held here: the plan's stores could otherwise be taken to move them.
    const DoubleLanes d{l.position.data() + at,        l.delay.data() + at,     l.limit.data() + at,
                        l.loopEnd.data() + at,         l.loopStart.data() + at, l.duration.data() + at,
                        l.inverseDuration.data() + at, l.back.data() + at};
    const float *from = l.from.data() + at, *to = l.to.data() + at, *shift = l.shift.data() + at;
    std::size_t i = 0;
    for (; i + 4 <= count; i += 4) {
        int low = 0, high = 0;
        const __m128d u0 = progressPair(d, i, dt, plan.position, low);
        const __m128d u1 = progressPair(d, i + 2, dt, plan.position, high);
        std::memcpy(plan.inLoop + i, &kInLoopBytes[static_cast<std::size_t>(low | high << 2)], 4);
        // TweenPlayer::easedProgress: 0 for u <= 0, 1 for u >= 1, else the curve.
        const __m128 t = _mm_movelh_ps(_mm_cvtpd_ps(u0), _mm_cvtpd_ps(u1));
        const __m128 before = narrow(_mm_cmple_pd(u0, zero), _mm_cmple_pd(u1, zero));
        const __m128 after = narrow(_mm_cmpge_pd(u0, one), _mm_cmpge_pd(u1, one));
        const __m128 eased = _mm_andnot_ps(before, select(after, oneF, curve<kEase>(t)));
        // TweenPlayer::between, with (b - a) * offset reckoned once a loop.
        const __m128 a = _mm_loadu_ps(from + i), b = _mm_loadu_ps(to + i);
        const __m128 inside = _mm_add_ps(a, _mm_mul_ps(_mm_sub_ps(b, a), eased));
        const __m128 ends =
            select(_mm_cmpeq_ps(eased, oneF), b, select(_mm_cmpeq_ps(eased, zeroF), a, inside));
        _mm_storeu_ps(plan.eased + i, eased);
        _mm_storeu_ps(plan.first + i, _mm_add_ps(ends, _mm_loadu_ps(shift + i)));
    }
    planEach<kEase>(l, at + i, i, count - i, deltaTime, plan);
}

template <Ease kEase>
constexpr auto kRunPlanner = vectorised(kEase) ? &planQuads<kEase> : &planRun<kEase>;

#else

template <Ease kEase>
constexpr auto kRunPlanner = &planRun<kEase>;

#endif

using RunPlanner = void (*)(const GlideLanes&, std::size_t, std::size_t, double, GlidePlan&);

template <std::size_t... kEase>
constexpr std::array<RunPlanner, sizeof...(kEase)> plannersOf(std::index_sequence<kEase...>) {
    return {kRunPlanner<static_cast<Ease>(kEase)>...};
}

// By glideKind - 1.
constexpr auto kPlanners = plannersOf(std::make_index_sequence<kBuiltInEases>{});

} // namespace

void planGlides(const GlideLanes& lanes, uint8_t kind, std::size_t at, std::size_t count, double deltaTime,
                GlidePlan& plan) {
    kPlanners[kind - 1u](lanes, at, count, deltaTime, plan);
}

} // namespace engine
