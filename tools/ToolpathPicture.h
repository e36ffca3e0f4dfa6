#pragma once

#include "ToolpathMotion.h"

#include <cstdio>
#include <memory>
#include <string>

// The toolpath of a checked program as an SVG drawing: a mill seen from
// above (X across, Y up), a lathe with Z across and X up. Feed moves are
// solid, rapids dashed, probing moves dotted; arcs in the drawing's plane are
// drawn as arcs, other arcs as short chords. Moves that end in machine
// coordinates are left out: they are not in the program's frame.
//
// Memory stays small whatever the program's length: the path data goes to an
// unnamed temporary file as the moves come, and only the bounds are kept.
class FToolpathPicture
{
public:
    enum View
    {
        ViewTop,
        ViewLathe,
    };

    // `units` labels the bounds and the scale bar ("in", "mm"); `title`
    // names the drawing (the program's file).
    FToolpathPicture(View view, std::string units, std::string title);
    ~FToolpathPicture();
    FToolpathPicture(const FToolpathPicture&) = delete;
    FToolpathPicture& operator=(const FToolpathPicture&) = delete;

    void Add(const FToolpathMotion& motion);

    // Writes the whole document; the errno of the first failure (of the
    // temporary file as well), 0 when everything was written.
    int Write(FILE* out);

private:
    struct FPoint2
    {
        double h = 0;
        double v = 0;
    };

    FPoint2 Project(const FPosition& position) const;
    void AddArc(const FToolpathMotion& motion);
    // Draws from the pen to `end` with a path command ("L", "A ..."),
    // going on with the open path where it can.
    void Segment(const std::string& command, FPoint2 end);
    void ClosePath();
    void Extend(FPoint2 point);
    void Emit(const std::string& text);
    void WriteHeader(FILE* out, double scale) const;
    void WriteLabels(FILE* out, double scale) const;

    View m_iView;
    std::string m_strUnits;
    std::string m_strTitle;
    std::unique_ptr<FILE, int (*)(FILE*)> m_pBody;
    int m_iWriteError = 0;
    // The path being written: its kind and where it stands.
    bool m_bPathOpen = false;
    FToolpathMotion::Kind m_iPathKind = FToolpathMotion::KindRapid;
    int m_iPathSegments = 0;
    FPoint2 m_ptPathEnd;
    // The motion being drawn: its kind and where the pen stands.
    FToolpathMotion::Kind m_iMoveKind = FToolpathMotion::KindRapid;
    FPoint2 m_ptPen;
    // The last place a plunge was marked.
    bool m_bHasMark = false;
    FPoint2 m_ptMark;
    bool m_bHasBounds = false;
    FPoint2 m_ptMin;
    FPoint2 m_ptMax;
};
