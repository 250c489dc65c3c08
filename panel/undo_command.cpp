// The window menu's "Undo last change": the setting kept before the last change that replaced the
// saved one (Reset, a calibration's Save, or tactoractl's reset, restore and apply) goes back into
// the controller, once the user has seen what changes and agreed.
#include "control/replacement.h"
#include "panel/tactora_dlg.h"
#include "ui/message_box.h"

namespace {

QString UndoQuestion(const UndoStep& step) {
  QString text =
      //: %1 is the date and time the setting was kept; the changes follow, one a line, in English.
      CTactoraDlg::tr("Undo the last change?\n\nThis puts back the setting kept at %1 and saves it:\n")
          .arg(QString::fromStdString(step.kept.time));
  for (const std::string& line : DiffLines(step.plan.changes)) text += "\n" + QString::fromStdString(line);
  return text;
}

// The layers below say why in words that run on; in a box they stand as a sentence of their own.
// A translation may end with its language's own full stop.
QString Sentence(const std::string& words) {
  QString text = CTactoraDlg::Translated(words);
  if (!text.endsWith(u'\u3002')) text += u'.';
  text[0] = text[0].toUpper();
  return text;
}

bool SameUndo(const UndoStep& a, const UndoStep& b) {
  return a.kept.time == b.kept.time && a.kept.block == b.kept.block && a.taken == b.taken &&
         a.plan.frames == b.plan.frames;
}

}  // namespace

std::variant<UndoStep, std::function<void()>> CTactoraDlg::PlanUndoNow() {
  const ParameterQuery query = QueryParameters(Link());
  if (query.busy) return [this] { ShowBusy(); };
  if (!query.answered) return std::function<void()>();
  if (!query.block)
    return [this] { ShowPanelMessage(QT_TR_NOOP("Can't get the information of the device !")); };
  std::variant<UndoStep, UndoRefused> planned =
      PlanUndo(m_history, ReadSerialNumber(device()).value_or(""), *query.block);
  if (UndoRefused* refused = std::get_if<UndoRefused>(&planned))
    return [this, why = refused->why] { AppMessageBox(this, Sentence(why), MessageIcon::None); };
  return std::get<UndoStep>(planned);
}

void CTactoraDlg::OnUndoLastChange() {
  const std::variant<UndoStep, std::function<void()>> asked = PlanUndoNow();
  if (const auto* tell = std::get_if<std::function<void()>>(&asked)) {
    if (*tell) (*tell)();
    return;
  }
  const UndoStep& step = std::get<UndoStep>(asked);
  if (!AppQuestionBox(this, UndoQuestion(step))) return;
  std::optional<SettingOutcome> outcome;
  {
    const SequenceGuard held(m_services, device());
    if (!held.held()) return ShowBusy();
    // The question may have stood open while another program changed the controller: only the
    // undo that was agreed to goes out.
    const std::variant<UndoStep, std::function<void()>> now = PlanUndoNow();
    const UndoStep* still = std::get_if<UndoStep>(&now);
    if (still && SameUndo(*still, step))
      outcome = Undo(Link(), m_history, ReadSerialNumber(device()).value_or(""), step);
  }
  if (!outcome)
    return AppMessageBox(this,
                         tr("The controller's setting changed while the question was open. Nothing "
                            "was undone; choose Undo last change again to see what it would put back."),
                         MessageIcon::None);
  TellOfHistory(outcome->historyProblem);
  RefreshFromDevice();
}

void CTactoraDlg::TellOfHistory(const std::string& problem) {
  if (!problem.empty()) AppMessageBox(this, Sentence(problem), MessageIcon::Warning);
}
