/*
 * Converts packed colours to Lab and measures the distance between two of them. ToLab goes from
 * sRGB through linear light and XYZ; DeltaE2000 then compares lightness, chroma and hue, each
 * divided by a weight that depends on the mean of the pair. Hues are angles in degrees, so
 * differences and means have to respect the wrap at 360.
 */
#include "engine/image/colour_difference.h"

#include <cmath>

namespace engine {

Lab ToLab(std::uint32_t rgba) {
  auto linear = [](int v) {
    double c = v / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
  };
  double r = linear(static_cast<int>(rgba >> 24)), g = linear(static_cast<int>((rgba >> 16) & 255)),
         b = linear(static_cast<int>((rgba >> 8) & 255));
  // Dividing by the D65 white point makes white come out near 1 on each axis, hence l = 116 - 16 =
  // 100 and a and b near 0.
  double x = (0.4124 * r + 0.3576 * g + 0.1805 * b) / 0.95047, y = 0.2126 * r + 0.7152 * g + 0.0722 * b,
         z = (0.0193 * r + 0.1192 * g + 0.9505 * b) / 1.08883;
  auto f = [](double t) { return t > 0.008856 ? std::cbrt(t) : 7.787 * t + 16.0 / 116.0; };
  return {116 * f(y) - 16, 500 * (f(x) - f(y)), 200 * (f(y) - f(z))};
}

double DeltaE2000(const Lab& p, const Lab& q) {
  constexpr double PI = 3.14159265358979323846;
  auto deg = [](double r) { return r * 180.0 / PI; };
  auto rad = [](double d) { return d * PI / 180.0; };
  const double c1 = std::hypot(p.a, p.b), c2 = std::hypot(q.a, q.b);
  const double cMean = (c1 + c2) / 2;
  const double c7 = std::pow(cMean, 7);
  // g nears 0.5 for greys and 0 for strong colours, so a is stretched by up to half where chroma
  // is low.
  const double g = 0.5 * (1 - std::sqrt(c7 / (c7 + std::pow(25.0, 7))));
  const double a1 = (1 + g) * p.a, a2 = (1 + g) * q.a;
  const double cp1 = std::hypot(a1, p.b), cp2 = std::hypot(a2, q.b);
  auto hue = [&](double b, double a) {
    if (a == 0 && b == 0) return 0.0;
    double h = deg(std::atan2(b, a));
    return h < 0 ? h + 360 : h;
  };
  const double h1 = hue(p.b, a1), h2 = hue(q.b, a2);
  const double dL = q.l - p.l, dC = cp2 - cp1;
  double dh = 0;
  if (cp1 * cp2 != 0) {
    dh = h2 - h1;
    // Takes the short way round the circle: from 350 to 10 the difference is -340, which becomes
    // 20.
    if (dh > 180) dh -= 360;
    if (dh < -180) dh += 360;
  }
  const double dH = 2 * std::sqrt(cp1 * cp2) * std::sin(rad(dh / 2));
  const double lMean = (p.l + q.l) / 2, cpMean = (cp1 + cp2) / 2;
  double hMean = h1 + h2;
  // If one colour is grey its hue is 0, so the plain sum is already the other's hue. Otherwise 350
  // and 10 average to (360 - 360) / 2 = 0, not 180.
  if (cp1 * cp2 != 0) {
    if (std::abs(h1 - h2) <= 180)
      hMean = (h1 + h2) / 2;
    else
      hMean = h1 + h2 < 360 ? (h1 + h2 + 360) / 2 : (h1 + h2 - 360) / 2;
  }
  const double t = 1 - 0.17 * std::cos(rad(hMean - 30)) + 0.24 * std::cos(rad(2 * hMean)) +
                   0.32 * std::cos(rad(3 * hMean + 6)) - 0.20 * std::cos(rad(4 * hMean - 63));
  const double dTheta = 30 * std::exp(-std::pow((hMean - 275) / 25, 2));
  const double cp7 = std::pow(cpMean, 7);
  const double rc = 2 * std::sqrt(cp7 / (cp7 + std::pow(25.0, 7)));
  const double sl = 1 + 0.015 * std::pow(lMean - 50, 2) / std::sqrt(20 + std::pow(lMean - 50, 2));
  const double sc = 1 + 0.045 * cpMean, sh = 1 + 0.015 * cpMean * t;
  // Couples chroma and hue for blues: dTheta peaks at 30 where the mean hue is 275 and fades
  // quickly on either side.
  const double rt = -std::sin(rad(2 * dTheta)) * rc;
  return std::sqrt(std::pow(dL / sl, 2) + std::pow(dC / sc, 2) + std::pow(dH / sh, 2) +
                   rt * (dC / sc) * (dH / sh));
}

}  // namespace engine
