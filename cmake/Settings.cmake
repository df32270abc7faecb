# What a maker sets before shipping. The code sees these through core/BuildSettings.h.
set(QUILLFERN_SERVER_HOST "quillfern.invalid" CACHE STRING "Web server for the update check, preset exchange and forms")
set(QUILLFERN_WEB_ADDRESS "http://${QUILLFERN_SERVER_HOST}" CACHE STRING "The maker's web site")
set(QUILLFERN_MAIL_ADDRESS "info@quillfern.invalid" CACHE STRING "The maker's contact address")
set(QUILLFERN_TOKEN_MULTIPLIER 7919 CACHE STRING "32-bit multiplier of the forms' check token; the server uses the same")
set(QUILLFERN_MIXING_CONSTANT 2882400018 CACHE STRING "32-bit constant that turns the clock into a random seed")

configure_file(src/core/BuildSettings.h.in generated/core/BuildSettings.h @ONLY)
