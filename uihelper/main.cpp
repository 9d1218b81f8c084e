// uihelper: started by the print dialog with two pipes (standard input and
// output) and six environment variables; relays between the dialog and the
// settings user interface service until the service reports that the user
// interface has closed.
#include <unistd.h>

#include <chrono>
#include <cstdlib>

#include "platform/services.h"
#include "platform/ui_service_contract.h"
#include "uihelper/communication_helper.h"

using namespace trovix;

namespace {

// How long the calls received before the end may take to finish.
constexpr std::chrono::milliseconds kFinishLimit{1000};

}  // namespace

int main() {
  const platform::Services& services = platform::linuxServices();
  CommunicationHelper helper(services.systemInfo.normalWindowLevel());
  helper.readEnvironment([](const char* name) { return std::getenv(name); });

  // The channel comes before the service, so that no call of the service
  // finds it missing.
  platform::PipeEnd output = platform::PipeEnd::borrow(STDOUT_FILENO);
  platform::PipeEnd input = platform::PipeEnd::borrow(STDIN_FILENO);
  const bool hasChannel = helper.openChannel(output, input, services.eventLoop);

  std::unique_ptr<platform::ServiceConnection> connection =
      services.serviceConnector.connect(platform::kUiServiceName, platform::bundleOfThisExecutable());
  platform::XpcServerExport exported(helper);
  std::unique_ptr<platform::XpcClientProxy> client;
  bool running = false;
  if (connection) {
    connection->setExported(&exported);
    connection->setEndHandler([&helper] { helper.serviceEnded(); });
    client = std::make_unique<platform::XpcClientProxy>(connection->remoteProxy());
    helper.setService(client.get());
    running = connection->resume();
  }
  if (running) {
    client->startXpcService();
    if (hasChannel) helper.runCommunicationLoop(services.eventLoop);
    // Requests still waiting for the dialog answer as for no answer; the
    // calls received before the end finish, then the process ends without
    // running destructors under threads that may still run.
    helper.stopWaits();
    connection->waitForCallsToFinish(kFinishLimit);
  }
  _exit(0);
}
