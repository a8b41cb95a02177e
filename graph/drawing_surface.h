#pragma once
// The surface the CG graph is drawn on: the main window, the envelope editor,
// the preview page or the printer. Coordinates are twips; what is drawn stays
// until the surface is cleared. The surface keeps its pen and fill settings
// from one drawing to the next, as the graph relies on.
#include <QString>

struct Rgb {
    int r = 0, g = 0, b = 0;
    friend bool operator==(const Rgb&, const Rgb&) = default;
};

inline constexpr Rgb kWhite{255, 255, 255};
inline constexpr Rgb kBlack{0, 0, 0};
inline constexpr Rgb kRed{255, 0, 0};
inline constexpr Rgb kBlue{0, 0, 255};

class DrawingSurface {
public:
    virtual ~DrawingSurface() = default;

    // Erases everything drawn; the text position goes back to the corner.
    void Clear() {
        currentX_ = currentY_ = 0;
        DoClear();
    }
    // The surface's outer width and height in twips.
    virtual double Width() const = 0;
    virtual double Height() const = 0;

    void SetForeColor(Rgb c) { foreColor_ = c; }
    Rgb ForeColor() const { return foreColor_; }
    void SetDrawWidth(int pixels) { drawWidth_ = pixels < 1 ? 1 : pixels; }
    int DrawWidth() const { return drawWidth_; }
    void SetFillColor(Rgb c) { fillColor_ = c; }
    Rgb FillColor() const { return fillColor_; }
    void SetFillSolid(bool solid) { fillSolid_ = solid; }
    bool FillSolid() const { return fillSolid_; }
    void SetFontSize(double points) { fontSize_ = points; }
    double FontSize() const { return fontSize_; }
    void SetCurrentX(double x) { currentX_ = x; }
    void SetCurrentY(double y) { currentY_ = y; }
    double CurrentX() const { return currentX_; }
    double CurrentY() const { return currentY_; }

    // A line in the foreground colour and line width.
    virtual void Line(double x1, double y1, double x2, double y2) = 0;
    // An outline in the foreground colour, filled with the fill colour when solid.
    virtual void Box(double x1, double y1, double x2, double y2) = 0;
    // Outline and interior in one colour.
    virtual void FilledBox(double x1, double y1, double x2, double y2, Rgb colour) = 0;
    // A circle with the given outline, its interior in the fill colour when solid.
    virtual void Circle(double x, double y, double radius, Rgb outline) = 0;
    // Draws the text with its top-left corner at the text position, then
    // moves the position to the start of the next line.
    void Print(const QString& text) {
        DrawText(currentX_, currentY_, text);
        currentX_ = 0;
        currentY_ += LineHeight();
    }
    // Draws the text at the text position and keeps the line open: the
    // position moves right by the text's width.
    void PrintKeep(const QString& text) {
        DrawText(currentX_, currentY_, text);
        currentX_ += TextWidth(text);
    }
    // Width and height in twips of a text in the current font.
    virtual double TextWidth(const QString& text) const = 0;
    virtual double TextHeight(const QString& text) const = 0;

    // The font: face, size (above), bold and italic.
    void SetFontName(const QString& name) { fontName_ = name; }
    QString FontName() const { return fontName_; }
    void SetFontBold(bool bold) { fontBold_ = bold; }
    bool FontBold() const { return fontBold_; }
    void SetFontItalic(bool italic) { fontItalic_ = italic; }
    bool FontItalic() const { return fontItalic_; }

    // Takes over another surface's pen, fill, font and text position.
    void CopyStateFrom(const DrawingSurface& other) {
        foreColor_ = other.foreColor_;
        drawWidth_ = other.drawWidth_;
        fillColor_ = other.fillColor_;
        fillSolid_ = other.fillSolid_;
        fontSize_ = other.fontSize_;
        fontName_ = other.fontName_;
        fontBold_ = other.fontBold_;
        fontItalic_ = other.fontItalic_;
        currentX_ = other.currentX_;
        currentY_ = other.currentY_;
    }

    // The same pen, fill and font as the other surface; the text position aside.
    bool SamePenAndFontAs(const DrawingSurface& other) const {
        return foreColor_ == other.foreColor_ && drawWidth_ == other.drawWidth_ &&
               fillColor_ == other.fillColor_ && fillSolid_ == other.fillSolid_ &&
               fontSize_ == other.fontSize_ && fontName_ == other.fontName_ &&
               fontBold_ == other.fontBold_ && fontItalic_ == other.fontItalic_;
    }

    // Ends the document: a printer then prints the page. Other surfaces keep
    // what is drawn.
    virtual void EndDoc() {}

protected:
    virtual void DoClear() = 0;
    // Draws the text with its top-left corner at (x, y).
    virtual void DrawText(double x, double y, const QString& text) = 0;
    // The distance from one line of text to the next in the current font.
    virtual double LineHeight() const = 0;

private:
    Rgb foreColor_ = kBlack;
    int drawWidth_ = 1;
    Rgb fillColor_ = kWhite;
    bool fillSolid_ = false;
    double fontSize_ = 8;
    QString fontName_; // empty: the surface's own face
    bool fontBold_ = false;
    bool fontItalic_ = false;
    double currentX_ = 0;
    double currentY_ = 0;
};
