// The application as it starts, before it has its context.
#include "src/dispatcher.h"
#include "src/menu.h"
#include "src/run.h"

namespace paxolune {

AppBuilder make_app_builder() {
  AppBuilder builder;
  builder.plugin(make_opener_plugin())
      .plugin(make_fs_plugin())
      .plugin(make_process_plugin())
      .plugin(make_updater_plugin())
      .plugin(make_dialog_plugin())
      .plugin(make_http_plugin())
      .plugin(make_keychain_plugin())
      .setup(setup_app_menu)
      .invoke_handler(command_dispatch);
  return builder;
}

}  // namespace paxolune
