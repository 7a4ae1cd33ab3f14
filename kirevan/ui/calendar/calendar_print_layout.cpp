// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/calendar/calendar_print_layout.h"

#include <QAbstractTextDocumentLayout>
#include <QPainter>
#include <QPrinter>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextFrame>
#include <algorithm>

namespace kirevan {
namespace {

// The page's own size on paper before any shrinking: the size of the
// calendar window's captions.
constexpr double kTextPoints = 10.5;
// Pieces shorter than this (device pixels) hold nothing to print: the
// space before a break at the very top.
constexpr double kEmptyPiece = 1.0;
// Widening the layout converges in a step or two (rows keep their height
// as they widen); a few more steps guard against a page that does not.
constexpr int kFitSteps = 12;
constexpr double kFitMargin = 1.01;
// Orientations whose shrinking differs by less than this count as equal.
constexpr double kOrientationTolerance = 1.02;

QFont printFont() {
    QFont font;
    font.setFamilies({QStringLiteral("Arial"), QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(kTextPoints);
    return font;
}

double tallest(const QList<double>& heights) {
    return heights.isEmpty() ? 0 : *std::max_element(heights.begin(), heights.end());
}

}  // namespace

CalendarPrintLayout::CalendarPrintLayout(const QTextDocument& page, QPaintDevice* device, const QSizeF& area)
    : document_(page.clone()) {
    // Laid out in the printer's own pixels, so text keeps its size in points.
    document_->documentLayout()->setPaintDevice(device);
    document_->setDefaultFont(printFont());
    const double areaWidth = area.width(), areaHeight = area.height();
    double width = areaWidth > 0 ? areaWidth : 1;
    pieces_ = layOut(width);
    const auto heights = [this] {
        QList<double> h;
        for (const Piece& p : pieces_) h << p.height;
        return h;
    };
    if (areaWidth > 0 && areaHeight > 0) {
        // Too tall for the sheet: lay the page out wider, which the sheet's
        // width then shrinks back, until the tallest piece fits.
        for (int step = 0; step < kFitSteps; ++step) {
            const double onPaper = tallest(heights()) * areaWidth / width;
            if (onPaper <= areaHeight) break;
            width *= onPaper / areaHeight * kFitMargin;
            pieces_ = layOut(width);
        }
        const double highest = tallest(heights());
        scale_ = std::min(areaWidth / width, highest > 0 ? areaHeight / highest : 1.0);
    }
    width_ = width;
    area_ = area;
}

CalendarPrintLayout::~CalendarPrintLayout() = default;

QList<CalendarPrintLayout::Piece> CalendarPrintLayout::layOut(double width) const {
    document_->setTextWidth(width);
    const QAbstractTextDocumentLayout* layout = document_->documentLayout();
    // Where the page asks for a new sheet: the page-break style of the
    // export's paragraphs (and of a table, should one carry it).
    QList<double> cuts{0};
    for (QTextBlock block = document_->begin(); block.isValid(); block = block.next()) {
        const QTextFormat::PageBreakFlags policy = block.blockFormat().pageBreakPolicy();
        const QRectF bounds = layout->blockBoundingRect(block);
        if (policy & QTextFormat::PageBreak_AlwaysBefore) cuts << bounds.top();
        if (policy & QTextFormat::PageBreak_AlwaysAfter) cuts << bounds.bottom();
    }
    for (QTextFrame* frame : document_->rootFrame()->childFrames()) {
        const QTextFormat::PageBreakFlags policy = frame->frameFormat().pageBreakPolicy();
        const QRectF bounds = layout->frameBoundingRect(frame);
        if (policy & QTextFormat::PageBreak_AlwaysBefore) cuts << bounds.top();
        if (policy & QTextFormat::PageBreak_AlwaysAfter) cuts << bounds.bottom();
    }
    const double end = document_->size().height();
    std::sort(cuts.begin(), cuts.end());
    QList<Piece> pieces;
    for (qsizetype i = 0; i < cuts.size(); ++i) {
        const double top = cuts[i];
        const double bottom = i + 1 < cuts.size() ? cuts[i + 1] : end;
        if (bottom - top > kEmptyPiece) pieces.append({top, bottom - top});
    }
    return pieces;
}

bool CalendarPrintLayout::print(QPrinter* printer) const {
    QPainter painter;
    if (!painter.begin(printer)) return false;
    // Centred across the sheet when the height shrank it more than its width.
    const double left = std::max(0.0, (area_.width() - width_ * scale_) / 2);
    for (qsizetype i = 0; i < pieces_.size(); ++i) {
        if (i > 0 && !printer->newPage()) return false;
        const Piece& piece = pieces_[i];
        painter.save();
        painter.translate(left, 0);
        painter.scale(scale_, scale_);
        painter.translate(0, -piece.top);
        document_->drawContents(&painter, QRectF(0, piece.top, width_, piece.height));
        painter.restore();
    }
    return painter.end();
}

QSizeF CalendarPrintLayout::printableArea(const QPrinter& printer, QPageLayout::Orientation orientation) {
    QPageLayout layout = printer.pageLayout();
    layout.setOrientation(orientation);
    return layout.paintRectPixels(printer.resolution()).size();
}

QPageLayout::Orientation CalendarPrintLayout::fittingOrientation(const QTextDocument& page, QPrinter& printer) {
    const CalendarPrintLayout landscape(page, &printer, printableArea(printer, QPageLayout::Landscape));
    const CalendarPrintLayout portrait(page, &printer, printableArea(printer, QPageLayout::Portrait));
    return portrait.scale() > landscape.scale() * kOrientationTolerance ? QPageLayout::Portrait
                                                                        : QPageLayout::Landscape;
}

}  // namespace kirevan
