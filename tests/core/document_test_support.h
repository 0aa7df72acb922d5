#pragma once
// The shared test pieces under the names the operation tests still use; everything here lives
// in tests/support, which new tests include directly.
#include "support/console_capture.h"
#include "support/language_scope.h"
#include "support/number_compare.h"
#include "support/recording_frame.h"
#include "support/scripted_questions.h"
#include "support/test_records.h"
#include "support/unit_tables_scope.h"

namespace doctest {

using testsupport::ConsoleCapture;
using testsupport::CurvePoints;
using testsupport::isNear;
using testsupport::LanguageScope;
using testsupport::makeRecord;
using testsupport::RecordingFrame;
using testsupport::ScriptedQuestions;
using testsupport::UnitTablesScope;

} // namespace doctest
