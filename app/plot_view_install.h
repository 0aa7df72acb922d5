#pragma once
// Puts the plot view into the main window: the view in the centre, its commands at the view
// level of the router, the view as the document's plot state, and the frame as the view's
// host (plot-state text, zoom and pan marks, axis parameters, context menu, fit switches).
class CMainFrame;
class CPlotView;
class CTremorDoc;

// Call once at start-up, after CMainFrame::create and setDocument. The frame owns the view
// (it dies with the frame; the document forgets it then). Code that replaces or deletes the
// view while the frame lives detaches the view level first (router().attach(View, nullptr)).
CPlotView* installPlotView(CMainFrame& frame, CTremorDoc& doc);
