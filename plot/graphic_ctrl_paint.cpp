// What the plot control draws in each mode.
#include "plot/graphic_ctrl.h"
#include "plot/tick_axes.h"

#include <QPainter>

void CGraphicCtrl::paintTargetSpectra(QPainter&, const QRect&) {}
void CGraphicCtrl::paintEnvelope(QPainter&, const QRect&) {}
void CGraphicCtrl::paintTargetOnGrid(QPainter&, const QRect&) {}
void CGraphicCtrl::paintGeneratedSpectrum(QPainter&, const QRect&) {}
void CGraphicCtrl::paintAcceleration(QPainter&, const QRect&) {}
void CGraphicCtrl::paintVelocity(QPainter&, const QRect&) {}
void CGraphicCtrl::paintDisplacement(QPainter&, const QRect&) {}
void CGraphicCtrl::paintCurveSets(QPainter&, const QRect&) {}
void CGraphicCtrl::paintResidual(QPainter&, const QRect&) {}
void CGraphicCtrl::paintError(QPainter&, const QRect&) {}
void CGraphicCtrl::paintTimeHistory(QPainter&, const QRect&, int, const TickAxes&, int) {}
void CGraphicCtrl::drawAxes(QPainter&, const QRect&, int, bool) {}
