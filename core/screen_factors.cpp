#include "core/screen_factors.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <ranges>
#include <vector>

namespace core {

namespace {

// The density of one device pixel per pixel, where a factor of 1 leaves everything as designed.
constexpr double BaseDotsPerInch = 96;
// No screen has more device pixels per pixel; larger values are mistakes, and their densities
// would not fit an int.
constexpr double LargestFactor = 16;

struct ScreenFactor {
    std::string_view screen; // empty: the next screen in order
    double factor;
};

std::optional<double> ReadFactor(std::string_view text) {
    double factor = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), factor);
    if (error != std::errc() || end != text.data() + text.size() || !(factor > 0) ||
        factor > LargestFactor) {
        return std::nullopt;
    }
    return factor;
}

std::vector<ScreenFactor> ReadScreenFactors(std::string_view value) {
    std::vector<ScreenFactor> factors;
    for (const auto part : value | std::views::split(';')) {
        const std::string_view entry(part.begin(), part.end());
        const std::size_t equals = entry.rfind('=');
        const std::string_view screen =
            equals == std::string_view::npos ? std::string_view() : entry.substr(0, equals);
        const std::string_view number =
            equals == std::string_view::npos ? entry : entry.substr(equals + 1);
        if (const std::optional<double> factor = ReadFactor(number)) {
            factors.push_back({screen, *factor});
        }
    }
    return factors;
}

bool IsWhole(double factor) {
    return factor == std::floor(factor);
}

// Qt's rounding of a density into device pixels per pixel: to the nearest, halves up, at least 1.
int WholeFactor(double factor) {
    return std::max(1, static_cast<int>(std::floor(factor + 0.5)));
}

} // namespace

std::optional<WholeScreenFactors> SplitScreenFactors(std::string_view screenFactors) {
    const std::vector<ScreenFactor> factors = ReadScreenFactors(screenFactors);
    if (std::ranges::all_of(factors, IsWhole, &ScreenFactor::factor)) {
        return std::nullopt;
    }
    const double first = factors.front().factor;
    if (std::ranges::all_of(
            factors, [first](double factor) { return factor == first; }, &ScreenFactor::factor)) {
        return WholeScreenFactors{{}, static_cast<int>(std::lround(first * BaseDotsPerInch))};
    }
    WholeScreenFactors whole;
    for (const ScreenFactor& entry : factors) {
        if (!entry.screen.empty()) {
            whole.screenFactors += std::string(entry.screen) + '=';
        }
        whole.screenFactors += std::to_string(WholeFactor(entry.factor)) + ';';
    }
    return whole;
}

} // namespace core
