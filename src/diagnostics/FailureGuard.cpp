// Reporting a guarded operation's failure to the live reporter.
#include "diagnostics/FailureGuard.h"

#include "diagnostics/GeneralScript.h"
#include "engine/Component.h"
#include "platform/Log.h"

std::string FailureGuard::functionText(std::string_view className, std::string_view method) {
  std::string text(className);
  text += " : ";
  text += method;
  text += "()";
  return text;
}

std::string FailureGuard::functionText(const engine::Component& self, std::string_view method) {
  return functionText(self.typeName(), method);
}

// Called from catch blocks, so a std::exception thrown while reporting is caught here; otherwise
// it would escape the guard into the game.
bool FailureGuard::report(std::string_view message, std::string_view function) {
  GeneralScript* reporter = GeneralScript::_instance.get().get();
  if (!reporter) {
    platform::log::error("Failure not reported (no reporter is live): {}: {}", function, message);
    return false;
  }
  try {
    // Only starts the sending routine: true means the report was handed over, not that a mail
    // left. With incomplete mail settings, for instance, the routine just logs the text.
    reporter->SendExceptionEmail(std::string(message), std::string(function));
    return true;
  } catch (const std::exception& e) {
    platform::log::error("Failure not reported ({}): {}: {}", e.what(), function, message);
    return false;
  }
}
