#pragma once
// How the command handlers put what an operation made (ops/op_result.h) into the document.
#include <functional>

class CRecord;
class CTremorDoc;
class UserQuestions;
struct OpResult;

// Each record of the result joins the end of the document's chain in order, finished as the
// document finishes a new record (CTremorDoc::addFinishedRecord: ranges rounded to 1-2-5
// steps, colours against the chain) unless the record says otherwise (ranges kept, style kept,
// line colours per curve); fnJoined is then called with it. A record holding a value that is
// not a finite number (a result beyond the float range) does not join: in its place the
// Messages pane says so, naming its curves (notFiniteRefusal), and the messages that speak of
// it are not shown. Each message is shown once the records before it have joined or been
// refused: Messages-pane lines through the document, console lines directly, message boxes
// through pQuestions (else the document's questions; without either the text goes to the
// console). The document is marked modified when a record joined. The result is left without
// records. Returns the number of records that joined.
int addOperationResult(CTremorDoc& doc, OpResult& result, UserQuestions* pQuestions = nullptr,
                       const std::function<void(CRecord& record)>& fnJoined = {});
