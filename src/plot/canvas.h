// The drawing surface of PaintBox1: a raster of 32-bit pixels with a pen, lines, texts and
// single pixels, every operation clipped to the surface.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace kurvo {

// A colour as 0x00BBGGRR, red in the low byte.
using Color = uint32_t;

inline constexpr Color clBlack = 0x000000;
inline constexpr Color clBlue = 0xFF0000;
inline constexpr Color clRed = 0x0000FF;
inline constexpr Color clYellow = 0x00FFFF;
inline constexpr Color clBtnFace = 0xF0F0F0;  // the window colour, the background of the surface
inline constexpr Color clWindowText = 0x000000;

inline constexpr int kPaintBoxWidth = 641;
inline constexpr int kPaintBoxHeight = 529;

// What Pixel answers for a point outside the surface.
inline constexpr Color kNoPixel = 0xFFFFFFFF;

class Canvas;

// Lines in a pen colour and texts at their top-left corners, in whole pixels of the surface: what
// the axes, labels and frames are drawn on, whether pixels of the canvas or shapes of a picture
// that stays sharp at any size.
class LineSurface {
public:
    virtual ~LineSurface() = default;
    virtual void SetPenColor(Color color) = 0;
    // Sets the pen position; draws nothing.
    virtual void MoveTo(int x, int y) = 0;
    // A line in the pen colour from the pen position to (x, y), which becomes the pen position.
    virtual void LineTo(int x, int y) = 0;
    // The text with its top-left corner at (x, y); the pen then stands just right of it.
    virtual void TextOut(int x, int y, const std::string& text) = 0;
    virtual int TextWidth(const std::string& text) const = 0;
};

// How pixels and lines are laid down: by default one pixel wide in the colours asked for; a
// wider ink lays a square of `width` pixels around each pixel, and recolours the colours it names.
struct Ink {
    int width = 1;
    std::vector<std::pair<Color, Color>> recolor;  // from, to

    bool Plain() const { return width == 1 && recolor.empty(); }
};

// Renders texts into a canvas's pixels. The window implements it with its font; tests record.
class TextPainter {
public:
    virtual ~TextPainter() = default;

    // Draws the text with its top-left corner at (x, y) in the window's font, clWindowText on an
    // opaque clBtnFace background, clipped to the canvas, and returns its width in pixels.
    virtual int DrawText(Canvas& canvas, int x, int y, const std::string& text) = 0;

    // The width in pixels that DrawText gives the text.
    virtual int TextWidth(const std::string& text) const = 0;
};

class Canvas : public LineSurface {
public:
    // A surface of width × height pixels in the window colour. Without a painter, texts only
    // move the pen.
    Canvas(int width, int height, TextPainter* painter);

    int Width() const { return width_; }
    int Height() const { return height_; }

    // Row-major pixels, each 0xFF000000 | colour: in memory the bytes R, G, B, A, so the window can
    // show the buffer as an RGBA8888 image without copying it.
    uint32_t* Pixels() { return pixels_.data(); }
    const uint32_t* Pixels() const { return pixels_.data(); }

    // The colour of a pixel, or kNoPixel outside the surface.
    Color Pixel(int x, int y) const
    {
        return Inside(x, y) ? pixels_[Index(x, y)] & kColorMask : kNoPixel;
    }

    // Sets one pixel; a point outside the surface is ignored.
    void SetPixel(int x, int y, Color color)
    {
        ++revision_;
        if (!ink_.Plain())
            InkPixel(x, y, color);
        else if (Inside(x, y))
            pixels_[Index(x, y)] = kOpaque | color;
    }

    // The ink of the pixels and lines that follow (not of texts, nor of SetPixelsAt).
    void SetInk(Ink ink) { ink_ = std::move(ink); }
    const Ink& CurrentInk() const { return ink_; }

    // Sets the pixels of the given indices y·Width() + x, all on the surface, one operation each.
    void SetPixelsAt(const std::vector<int32_t>& indices, Color color)
    {
        revision_ += indices.size();
        for (int32_t index : indices)
            pixels_[index] = kOpaque | color;
    }

    void SetPenColor(Color color) override { pen_color_ = color; }
    Color PenColor() const { return pen_color_; }
    int PenX() const { return pen_x_; }
    int PenY() const { return pen_y_; }

    void MoveTo(int x, int y) override;

    // A one-pixel line in the pen colour from the pen position up to, not including, (x, y),
    // which becomes the pen position. A line whose columns outnumber its rows (or equal them) has
    // one pixel per column, any other one pixel per row: the pixel nearest the exact line, a tie
    // going to the upper pixel of a column or the left pixel of a row (the diamond rule of the
    // Windows GDI). Only the part of a line over the surface costs time.
    void LineTo(int x, int y) override;

    void TextOut(int x, int y, const std::string& text) override;

    // The width TextOut gives the text: 0 without a painter.
    int TextWidth(const std::string& text) const override { return painter_ ? painter_->TextWidth(text) : 0; }

    // Fills the whole surface with the window colour.
    void Clear();

    // Counts the drawing operations so far (each pixel set, line, text and clear, clipped or
    // not), so that the window knows when to show the surface again.
    uint64_t Revision() const { return revision_; }

private:
    static constexpr uint32_t kOpaque = 0xFF000000;
    static constexpr uint32_t kColorMask = 0x00FFFFFF;

    bool Inside(int x, int y) const
    {
        return static_cast<unsigned>(x) < static_cast<unsigned>(width_) &&
               static_cast<unsigned>(y) < static_cast<unsigned>(height_);
    }
    bool Inside64(int64_t x, int64_t y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }
    size_t Index(int x, int y) const { return static_cast<size_t>(y) * width_ + x; }

    void DrawLine(int x0, int y0, int x1, int y1);
    void PutPixel(int64_t x, int64_t y, Color color);
    void InkPixel(int64_t x, int64_t y, Color color);

    int width_;
    int height_;
    TextPainter* painter_;
    std::vector<uint32_t> pixels_;
    Color pen_color_ = clBlack;
    int pen_x_ = 0;
    int pen_y_ = 0;
    uint64_t revision_ = 0;
    Ink ink_;
};

}  // namespace kurvo
