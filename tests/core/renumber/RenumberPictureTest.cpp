// The picture of a renumbering: its colours and its file.
#include <gtest/gtest.h>

#include <array>
#include <cmath>

#include "renumber/PictureModel.h"
#include "renumber/RenumberPicture.h"

using namespace korvane;

// Every prefix colour reads on the white picture as large text must (WCAG:
// a contrast of 3:1), none passes for the grey of the parts that keep their
// designators, and each differs plainly from the three before it.
TEST(RenumberPicture, PrefixColoursReadAndDiffer) {
  auto rgb = [](const std::string& hex) {
    std::array<double, 3> c{};
    for (size_t i = 0; i < 3; ++i)
      c[i] = std::stoi(hex.substr(1 + 2 * i, 2), nullptr, 16);
    return c;
  };
  // sRGB's linear light of one channel (WCAG, and CIELAB through XYZ).
  auto linear = [](double v) {
    v /= 255;
    return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  auto luminance = [&](const std::string& hex) {
    const auto c = rgb(hex);
    return 0.2126 * linear(c[0]) + 0.7152 * linear(c[1]) +
           0.0722 * linear(c[2]);
  };
  auto contrast = [&](const std::string& hex) {
    return 1.05 / (luminance(hex) + 0.05);
  };
  // CIELAB (D65) of a colour, and the CIE76 difference of two.
  auto lab = [&](const std::string& hex) {
    const auto c = rgb(hex);
    const double r = linear(c[0]), g = linear(c[1]), b = linear(c[2]);
    const double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047,
                 y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
                 z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
    auto f = [](double t) {
      return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116;
    };
    return std::array<double, 3>{116 * f(y) - 16, 500 * (f(x) - f(y)),
                                 200 * (f(y) - f(z))};
  };
  auto difference = [&](const std::string& a, const std::string& b) {
    const auto p = lab(a), q = lab(b);
    return std::sqrt(std::pow(p[0] - q[0], 2) + std::pow(p[1] - q[1], 2) +
                     std::pow(p[2] - q[2], 2));
  };
  EXPECT_GE(contrast(kKeptColour), 3.0);
  std::vector<std::string> colours;
  for (size_t k = 0; k < 20; ++k) colours.push_back(PrefixStyle(k).Colour);
  EXPECT_EQ(std::set<std::string>(colours.begin(), colours.end()).size(), 20u);
  for (size_t k = 0; k < colours.size(); ++k) {
    const std::string& c = colours[k];
    EXPECT_GE(contrast(c), 3.0) << c;
    const auto v = rgb(c);
    const double hi = std::max({v[0], v[1], v[2]}),
                 lo = std::min({v[0], v[1], v[2]});
    EXPECT_GE((hi - lo) / hi, 0.5) << c << " is nearly grey";
    EXPECT_GE(difference(c, kKeptColour), 25) << c;
    for (size_t j = 0; j < k; ++j)
      EXPECT_GE(difference(c, colours[j]), 30) << c << " near " << colours[j];
  }
  // The 21st prefix takes the first colour again, dashed.
  EXPECT_EQ(PrefixStyle(20).Colour, colours[0]);
  EXPECT_FALSE(PrefixStyle(20).Dash.empty());
}
