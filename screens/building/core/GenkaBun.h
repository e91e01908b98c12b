#pragma once

#include <QString>

class BuildingEngine;

// The present-value sentence of the building, annex and shared-use screens,
// composed from the fields' and cells' shown texts. The shared-use screen's
// pieces take its selected row alone (製造 or 設置), without row labels or
// construction shares, but bracket the formula as for two rows: its grid
// always holds two.

// The straight-line conditions, one line per row, and the closing sentence.
QString MakeTeigakuBun(const BuildingEngine& engine);
// The straight-line formula line "・　現価率＝…".
QString MakeTeigakuShiki(const BuildingEngine& engine);
// The declining-balance conditions and formula line.
QString MakeTeirituBun(const BuildingEngine& engine);
// Building and annex: the whole sentence from `startSign` on, through
// ConvTouten, into engine.genkaBun. Under その他 nothing is composed and the
// typed text stays (false).
bool MakeGenkaBun(BuildingEngine& engine, const QString& startSign = QStringLiteral("ア"));
// Condominium unit: as the building's, with the unit's area line (its area
// note first) and no share line, the straight-line formula right under its
// conditions, and `marketText` (the unit's breakdown of 市場性修正) on the
// market line.
bool MakeManGenkaBun(BuildingEngine& engine, const QString& areaNote, const QString& marketText);
// Shared use: line ア, the ratio lines of the method, the market line.
void MakeKyoyoGenkaBun(BuildingEngine& engine);
