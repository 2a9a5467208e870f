// The suite's version, shown in about boxes and compared by the update check.
namespace platform {
const char* SuiteVersion() { return "1.0.0"; }
}
