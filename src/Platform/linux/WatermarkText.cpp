// Watermark text through pango (layout, font fallback) and cairo (outline path, rotation,
// anti-aliasing). cairo's ARGB32 surface has the layer's pixel layout, so its rows are copied
// out unchanged.
#include <cairo.h>
#include <fontconfig/fontconfig.h>
#include <pango/pangocairo.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>

#include <glog/logging.h>

#include "Platform/GraphicSystem.h"
#include "Platform/linux/PictureCodec.h"

namespace vesksdk {

namespace {

// Used when the requested family is empty or not installed.
constexpr char kFallbackFamily[] = "sans-serif";
// Texts longer than this many bytes are refused before any layout work.
constexpr size_t kMaxTextBytes = 4096;
constexpr double kMinFontPt = 1.0;
constexpr double kMaxFontPt = 512.0;
// At 96 dpi a 12 pt font is 16 pixels high.
constexpr double kScreenDpi = 96.0;
// Room around the text for the 1-pixel outline and anti-aliased edges.
constexpr int kEdgeMargin = 2;

// Lets unique_ptr release each cairo handle type with its own destroy call.
struct CairoDeleter {
  void operator()(cairo_t* cr) const { cairo_destroy(cr); }
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
  void operator()(cairo_font_options_t* options) const { cairo_font_options_destroy(options); }
};
// Releases the PangoContext and PangoLayout, which are GObjects.
struct GObjectDeleter {
  void operator()(void* object) const { g_object_unref(object); }
};
struct FontDescriptionDeleter {
  void operator()(PangoFontDescription* description) const { pango_font_description_free(description); }
};
struct GFreeDeleter {
  void operator()(char* text) const { g_free(text); }
};

// The comparison is ASCII and ignores case, so "Monospace" counts as generic.
bool IsGenericFamily(const std::string& name) {
  static const char* const kGeneric[] = {"sans-serif", "sans", "serif", "monospace", "cursive", "fantasy", "system-ui"};
  for (const char* generic : kGeneric) {
    if (g_ascii_strcasecmp(generic, name.c_str()) == 0) return true;
  }
  return false;
}

// The family to draw with: `name` when a font of that family is installed (or it names a
// generic family), otherwise the generic sans-serif family.
std::string ResolveFamily(const std::string& name) {
  // An empty name goes straight to the fallback without asking fontconfig.
  if (name.empty()) return kFallbackFamily;
  if (IsGenericFamily(name)) return name;
  // Lists installed fonts whose family matches `name`. Any failed fontconfig allocation counts as
  // not installed.
  FcPattern* pattern = FcPatternCreate();
  FcObjectSet* objects = FcObjectSetBuild(FC_FAMILY, nullptr);
  bool installed = false;
  if (pattern != nullptr && objects != nullptr &&
      FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(name.c_str()))) {
    FcFontSet* fonts = FcFontList(nullptr, pattern, objects);
    installed = fonts != nullptr && fonts->nfont > 0;
    if (fonts != nullptr) FcFontSetDestroy(fonts);
  }
  if (objects != nullptr) FcObjectSetDestroy(objects);
  if (pattern != nullptr) FcPatternDestroy(pattern);
  if (!installed) LOG(INFO) << "font family not found: " << name << ", using " << kFallbackFamily;
  return installed ? name : kFallbackFamily;
}

double ClampFontSize(double points) {
  // A non-finite size takes WatermarkStyle's default. Others are clamped, so 0.5 gives 1 and 600
  // gives 512.
  if (!std::isfinite(points)) return WatermarkStyle().fontSizePt;
  return std::min(std::max(points, kMinFontPt), kMaxFontPt);
}

double AngleRadians(double degrees) {
  if (!std::isfinite(degrees)) return 0.0;
  // fmod keeps the sign: 405 gives 45 degrees and -30 stays -30. A non-finite angle gives 0.
  return std::fmod(degrees, 360.0) * M_PI / 180.0;
}

// Unhinted metrics, so that the size measured unrotated holds for the rotated drawing.
void SetUnhintedOptions(PangoContext* context) {
  std::unique_ptr<cairo_font_options_t, CairoDeleter> options(cairo_font_options_create());
  cairo_font_options_set_hint_metrics(options.get(), CAIRO_HINT_METRICS_OFF);
  cairo_font_options_set_hint_style(options.get(), CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_antialias(options.get(), CAIRO_ANTIALIAS_GRAY);
  pango_cairo_context_set_font_options(context, options.get());
  // The resolution fixes how point sizes map to pixels.
  pango_cairo_context_set_resolution(context, kScreenDpi);
}

}  // namespace

Picture GraphicSystem::RenderWatermarkText(const std::string& text, const WatermarkStyle& style) {
  // `combined` is only logged. The transparency byte acts as alpha, so 255 is opaque: transparency
  // 0x80 with colour 0xFF0000 logs 0x80FF0000.
  const uint32_t combined = (static_cast<uint32_t>(style.transparency) << 24) | (style.colour & 0xFFFFFFu);
  LOG(INFO) << "transparency:[" << static_cast<int>(style.transparency) << "] Color:[" << style.colour
            << "] uColortransparency:[" << combined << "]";
  Picture out;
  // Empty text gives an empty Picture.
  if (text.empty()) return out;
  if (text.size() > kMaxTextBytes) {
    LOG(INFO) << "watermark text refused, bytes:" << text.size();
    return out;
  }
  // Invalid UTF-8 sequences are replaced so pango receives valid text. The copy is released with
  // g_free.
  std::unique_ptr<char, GFreeDeleter> validText(g_utf8_make_valid(text.c_str(), static_cast<gssize>(text.size())));

  std::unique_ptr<PangoFontDescription, FontDescriptionDeleter> font(pango_font_description_new());
  pango_font_description_set_family(font.get(), ResolveFamily(style.fontName).c_str());
  // Pango sizes are in PANGO_SCALE units of a point.
  pango_font_description_set_size(font.get(), static_cast<gint>(ClampFontSize(style.fontSizePt) * PANGO_SCALE));

  std::unique_ptr<PangoContext, GObjectDeleter> context(pango_font_map_create_context(pango_cairo_font_map_get_default()));
  SetUnhintedOptions(context.get());
  std::unique_ptr<PangoLayout, GObjectDeleter> layout(pango_layout_new(context.get()));
  pango_layout_set_font_description(layout.get(), font.get());
  pango_layout_set_text(layout.get(), validText.get(), -1);

  PangoRectangle ink{};
  PangoRectangle logical{};
  // The ink rectangle is what is drawn and the logical one is the layout box. Their union plus
  // kEdgeMargin bounds the text. For example, logical 0,0,100,20 and ink 1,3,98,15 give left -2,
  // top -2, width 104, height 24.
  pango_layout_get_pixel_extents(layout.get(), &ink, &logical);
  const int boxLeft = std::min(ink.x, logical.x) - kEdgeMargin;
  const int boxTop = std::min(ink.y, logical.y) - kEdgeMargin;
  const int boxWidth = std::max(ink.x + ink.width, logical.x + logical.width) + kEdgeMargin - boxLeft;
  const int boxHeight = std::max(ink.y + ink.height, logical.y + logical.height) + kEdgeMargin - boxTop;

  // The rotated box's bounding rectangle sizes the picture; the text is drawn about its centre.
  const double angle = AngleRadians(style.angleDegrees);
  const double cosine = std::fabs(std::cos(angle));
  const double sine = std::fabs(std::sin(angle));
  // These are the sides of the rotated box's bounding rectangle. A 104 × 24 box at 0 degrees stays
  // 104 × 24. At 45 degrees both sides are ceil(128 × 0.7071) = 91.
  const double rotatedWidth = std::ceil(boxWidth * cosine + boxHeight * sine);
  const double rotatedHeight = std::ceil(boxWidth * sine + boxHeight * cosine);
  // The size is checked before cairo allocates the surface.
  if (!IsAcceptablePictureSize(static_cast<int64_t>(rotatedWidth), static_cast<int64_t>(rotatedHeight))) {
    LOG(INFO) << "watermark size refused, width:" << rotatedWidth << ", height:" << rotatedHeight;
    return out;
  }
  const int width = static_cast<int>(rotatedWidth);
  const int height = static_cast<int>(rotatedHeight);

  // A new cairo image surface starts fully transparent.
  std::unique_ptr<cairo_surface_t, CairoDeleter> surface(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) {
    LOG(INFO) << "watermark surface failed: " << cairo_status_to_string(cairo_surface_status(surface.get()));
    return out;
  }
  std::unique_ptr<cairo_t, CairoDeleter> cr(cairo_create(surface.get()));
  // The transforms run from the last back to the first: the box centre moves to the origin, the
  // text rotates about it, and the result is placed at the picture centre.
  cairo_translate(cr.get(), width / 2.0, height / 2.0);
  cairo_rotate(cr.get(), angle);
  cairo_translate(cr.get(), -(boxLeft + boxWidth / 2.0), -(boxTop + boxHeight / 2.0));
  cairo_set_antialias(cr.get(), CAIRO_ANTIALIAS_GRAY);
  // The context is updated from cr after the transform so glyph outlines follow the rotation. The
  // unhinted options are applied again so the drawing matches the unrotated measurement. The
  // layout is then told its context changed.
  pango_cairo_update_context(cr.get(), context.get());
  SetUnhintedOptions(context.get());
  pango_layout_context_changed(layout.get());
  // The glyph outlines are added as a path rather than painted, so they can be filled and stroked.
  pango_cairo_layout_path(cr.get(), layout.get());

  const double red = ((style.colour >> 16) & 0xFF) / 255.0;
  const double green = ((style.colour >> 8) & 0xFF) / 255.0;
  const double blue = (style.colour & 0xFF) / 255.0;
  cairo_set_source_rgba(cr.get(), red, green, blue, style.transparency / 255.0);
  // fill_preserve keeps the path, so the stroke adds a 1-pixel outline in the same colour, which
  // kEdgeMargin leaves room for.
  cairo_fill_preserve(cr.get());
  cairo_set_line_width(cr.get(), 1.0);
  cairo_stroke(cr.get());
  cairo_surface_flush(surface.get());
  // The cairo context records any failure during drawing, so one status check covers all the
  // steps.
  if (cairo_status(cr.get()) != CAIRO_STATUS_SUCCESS) {
    LOG(INFO) << "watermark drawing failed: " << cairo_status_to_string(cairo_status(cr.get()));
    return out;
  }

  // Rows are copied one at a time because cairo's stride may exceed width * 4, while the picture's
  // rows are packed.
  if (!codec::AllocatePicture(width, height, out)) return out;
  const uint8_t* rows = cairo_image_surface_get_data(surface.get());
  const int stride = cairo_image_surface_get_stride(surface.get());
  for (int y = 0; y < height; ++y) {
    std::memcpy(out.pixels.data() + static_cast<size_t>(y) * width * 4, rows + static_cast<size_t>(y) * stride,
                static_cast<size_t>(width) * 4);
  }
  return out;
}

}  // namespace vesksdk
