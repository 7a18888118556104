# Deployment values of the brand, set in one place: the panel's base URL (in
# the environment asset) and the brand's two outside links (in a generated
# header). Override them when configuring, e.g.
#   cmake -DPALVENOR_API_BASE_URL=https://panel.example.com ...
set(PALVENOR_API_BASE_URL "http://127.0.0.1:8780" CACHE STRING
    "Base URL of the subscription panel (API_BASE_URL of the environment asset)")
set(PALVENOR_TELEGRAM_URL "https://t.me/palvenor" CACHE STRING
    "Link to the brand's Telegram announcement channel")
set(PALVENOR_WEBSITE_URL "https://palvenor.app" CACHE STRING
    "Link to the brand's website")
set(PALVENOR_ENV_FILE_NAME ".env.palvenor")
set(PALVENOR_ASSET_PREFIX ":/assets")

set(_deploy_dir "${CMAKE_CURRENT_BINARY_DIR}/deployment")
configure_file("${CMAKE_CURRENT_LIST_DIR}/palvenor_deployment.h.in"
               "${_deploy_dir}/palvenor_deployment.h" @ONLY)
# The app's version shown on screen: the project's version.
configure_file("${CMAKE_CURRENT_LIST_DIR}/palvenor_version.h.in"
               "${_deploy_dir}/palvenor_version.h" @ONLY)
configure_file("${CMAKE_CURRENT_LIST_DIR}/env.palvenor.in"
               "${_deploy_dir}/${PALVENOR_ENV_FILE_NAME}" @ONLY)
target_include_directories(palvenor_core PRIVATE "${_deploy_dir}")
qt_add_resources(palvenor_core palvenor_env_asset
  PREFIX "/assets"
  BASE "${_deploy_dir}"
  FILES "${_deploy_dir}/${PALVENOR_ENV_FILE_NAME}")
