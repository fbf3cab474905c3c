// Drawing a prepared report as PDF with cairo: one PDF page per prepared
// page, each with its own size (portrait or landscape A4). Only draws what
// the layout decided; no events, no data.
#pragma once

#include <string>

#include "platform/reports/prepared_report.h"

namespace qrpdf {

// The PDF's bytes; raises Exception "Erro ao gerar o PDF: ..." when cairo fails.
std::string Write(const TQRPreparedReport& report);

// One page drawn as a PNG picture at `dpi` pixels per inch on white; with
// `monochrome` every pixel is then made black or white.
std::string RenderPagePng(const TQRPreparedPage& page, double dpi, bool monochrome);

}  // namespace qrpdf
