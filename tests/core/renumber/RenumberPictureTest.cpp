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
namespace {

// CIEDE2000 of two CIELAB colours, written from the standard's equations.
double Ciede2000(const std::array<double, 3>& x,
                 const std::array<double, 3>& y) {
  const double pi = std::acos(-1.0);
  auto rad = [pi](double d) { return d * pi / 180; };
  auto deg = [pi](double r) { return r * 180 / pi; };
  const double c1 = std::hypot(x[1], x[2]), c2 = std::hypot(y[1], y[2]);
  const double cb7 = std::pow((c1 + c2) / 2, 7);
  const double g = 0.5 * (1 - std::sqrt(cb7 / (cb7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * x[1], a2 = (1 + g) * y[1];
  const double cp1 = std::hypot(a1, x[2]), cp2 = std::hypot(a2, y[2]);
  auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    const double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(x[2], a1), h2 = hue(y[2], a2);
  double dh = 0;
  if (cp1 * cp2 != 0) {
    dh = h2 - h1;
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dL = y[0] - x[0], dC = cp2 - cp1;
  const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2));
  const double lb = (x[0] + y[0]) / 2, cbp = (cp1 + cp2) / 2;
  double hb = h1 + h2;
  if (cp1 * cp2 != 0) {
    if (std::abs(h1 - h2) <= 180)
      hb = (h1 + h2) / 2;
    else
      hb = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t =
      1 - 0.17 * std::cos(rad(hb - 30)) + 0.24 * std::cos(rad(2 * hb)) +
      0.32 * std::cos(rad(3 * hb + 6)) - 0.20 * std::cos(rad(4 * hb - 63));
  const double theta = 30 * std::exp(-std::pow((hb - 275) / 25, 2));
  const double cbp7 = std::pow(cbp, 7);
  const double rc = 2 * std::sqrt(cbp7 / (cbp7 + std::pow(25.0, 7)));
  const double sl =
      1 + 0.015 * std::pow(lb - 50, 2) / std::sqrt(20 + std::pow(lb - 50, 2));
  const double sc = 1 + 0.045 * cbp, sh = 1 + 0.015 * cbp * t;
  const double rt = -std::sin(rad(2 * theta)) * rc;
  return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) +
                   std::pow(dH / sh, 2) + rt * (dC / sc) * (dH / sh));
}

}  // namespace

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
  // CIEDE2000 (Sharma, Wu and Dalal's formulation), the difference a
  // person sees, which CIELAB's distance overstates for saturated colours.
  auto difference = [&](const std::string& x, const std::string& y) {
    const auto p = lab(x), q = lab(y);
    return Ciede2000(p, q);
  };
  EXPECT_NEAR(Ciede2000({50, 2.6772, -79.7751}, {50, 0, -82.7485}), 2.0425,
              1e-4);
  EXPECT_NEAR(Ciede2000({50, 2.5, 0}, {73, 25, -18}), 27.1492, 1e-4);
  EXPECT_GE(contrast(kKeptColour), 3.0);
  std::vector<std::string> colours;
  for (size_t k = 0; k < 13; ++k) colours.push_back(PrefixStyle(k).Colour);
  EXPECT_EQ(std::set<std::string>(colours.begin(), colours.end()).size(), 13u);
  for (size_t k = 0; k < colours.size(); ++k) {
    const std::string& c = colours[k];
    EXPECT_GE(contrast(c), 3.0) << c;
    const auto v = rgb(c);
    const double hi = std::max({v[0], v[1], v[2]}),
                 lo = std::min({v[0], v[1], v[2]});
    EXPECT_GE((hi - lo) / hi, 0.5) << c << " is nearly grey";
    EXPECT_GE(lab(c)[0], 30) << c << " is nearly black";
    EXPECT_GE(difference(c, kKeptColour), 20) << c;
    for (size_t j = 0; j < k; ++j)
      EXPECT_GE(difference(c, colours[j]), 20) << c << " near " << colours[j];
  }
  // The 14th prefix takes the first colour again, dashed.
  EXPECT_EQ(PrefixStyle(13).Colour, colours[0]);
  EXPECT_FALSE(PrefixStyle(13).Dash.empty());
  EXPECT_TRUE(PrefixStyle(12).Dash.empty());
}
