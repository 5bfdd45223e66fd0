#include "engine/tween/GlidePlan.h"

#include "engine/tween/TweenPlayer.h"

#include <algorithm>
#include <array>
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
        plan.inLoop[i] = (p < l.limit[at]) & (local + kTimeEpsilon < l.loopEnd[at]);
        const double seconds = clampSelect(local - l.loopStart[at], 0.0, l.duration[at]);
        const double u = l.back[at] + l.sign[at] * clampSelect(seconds * l.inverseDuration[at], 0.0, 1.0);
        const float eased = TweenPlayer::easedProgress(kEase, u);
        const float a = l.from[at], b = l.to[at];
        // TweenPlayer::between, with (b - a) and (b - a) * offset reckoned once a loop.
        const float inside = a + l.change[at] * eased;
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

// The curves of evaluateEase that are products and sums, two floats at once (the low half of the
// register), term for term.
[[nodiscard]] constexpr bool pairable(Ease ease) {
    return ease <= Ease::InOutCubic;
}

inline __m128 select(__m128 mask, __m128 yes, __m128 no) {
    return _mm_or_ps(_mm_and_ps(mask, yes), _mm_andnot_ps(mask, no));
}

// A mask of two doubles as a mask of the two low floats.
inline __m128 narrow(__m128d mask) {
    const __m128 m = _mm_castpd_ps(mask);
    return _mm_shuffle_ps(m, m, _MM_SHUFFLE(2, 0, 2, 0));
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

inline __m128 loadPair(const float* p) {
    return _mm_castsi128_ps(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)));
}
inline void storePair(float* p, __m128 v) {
    _mm_storel_epi64(reinterpret_cast<__m128i*>(p), _mm_castps_si128(v));
}

// planEach's reckoning two entries at once. maxpd(lo, v) is lo > v ? lo : v and minpd(hi, m) is
// hi < m ? hi : m, the clamps' selects exactly.
template <Ease kEase>
void planPairs(const GlideLanes& l, std::size_t at, std::size_t count, double deltaTime, GlidePlan& plan) {
    const __m128d dt = _mm_set1_pd(deltaTime), epsilon = _mm_set1_pd(kTimeEpsilon), zero = _mm_setzero_pd(),
                  one = _mm_set1_pd(1.0);
    const __m128 zeroF = _mm_setzero_ps(), oneF = _mm_set1_ps(1.0f);
    // The lanes' arrays held here: the plan's stores could otherwise be taken to move them.
    const double *position = l.position.data() + at, *delay = l.delay.data() + at,
                 *limit = l.limit.data() + at, *loopEnd = l.loopEnd.data() + at,
                 *loopStart = l.loopStart.data() + at, *duration = l.duration.data() + at,
                 *inverse = l.inverseDuration.data() + at, *back = l.back.data() + at,
                 *sign = l.sign.data() + at;
    const float *from = l.from.data() + at, *to = l.to.data() + at, *change = l.change.data() + at,
                *shift = l.shift.data() + at;
    std::size_t i = 0;
    for (; i + 2 <= count; i += 2) {
        const __m128d p = _mm_add_pd(_mm_loadu_pd(position + i), dt);
        const __m128d local = _mm_sub_pd(p, _mm_loadu_pd(delay + i));
        const __m128d stays = _mm_and_pd(_mm_cmplt_pd(p, _mm_loadu_pd(limit + i)),
                                         _mm_cmplt_pd(_mm_add_pd(local, epsilon), _mm_loadu_pd(loopEnd + i)));
        const int inLoop = _mm_movemask_pd(stays);
        plan.inLoop[i] = (inLoop & 1) != 0;
        plan.inLoop[i + 1] = (inLoop & 2) != 0;
        const __m128d seconds = _mm_min_pd(_mm_loadu_pd(duration + i),
                                           _mm_max_pd(zero, _mm_sub_pd(local, _mm_loadu_pd(loopStart + i))));
        const __m128d x = _mm_min_pd(one, _mm_max_pd(zero, _mm_mul_pd(seconds, _mm_loadu_pd(inverse + i))));
        const __m128d u = _mm_add_pd(_mm_loadu_pd(back + i), _mm_mul_pd(_mm_loadu_pd(sign + i), x));
        // TweenPlayer::easedProgress: 0 for u <= 0, 1 for u >= 1, else the curve.
        const __m128 before = narrow(_mm_cmple_pd(u, zero)), after = narrow(_mm_cmpge_pd(u, one));
        const __m128 eased = _mm_andnot_ps(before, select(after, oneF, curve<kEase>(_mm_cvtpd_ps(u))));
        const __m128 a = loadPair(from + i), b = loadPair(to + i);
        const __m128 inside = _mm_add_ps(a, _mm_mul_ps(loadPair(change + i), eased));
        const __m128 ends =
            select(_mm_cmpeq_ps(eased, oneF), b, select(_mm_cmpeq_ps(eased, zeroF), a, inside));
        _mm_storeu_pd(&plan.position[i], p);
        storePair(&plan.eased[i], eased);
        storePair(&plan.first[i], _mm_add_ps(ends, loadPair(shift + i)));
    }
    planEach<kEase>(l, at + i, i, count - i, deltaTime, plan);
}

template <Ease kEase>
constexpr auto kRunPlanner = pairable(kEase) ? &planPairs<kEase> : &planRun<kEase>;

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
