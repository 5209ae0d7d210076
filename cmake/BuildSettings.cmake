# Values fixed per build, turned into one generated header.
set(QUORVEL_SERVER_HOST "127.0.0.1" CACHE STRING "Game server address")
set(QUORVEL_SERVER_PORT "56000" CACHE STRING "Game server port")
set(QUORVEL_STORE_WEB_HOST "play.google.com" CACHE STRING "Web host of the application store")
set(QUORVEL_WEB_PAGE "https://quorvel.example.org/" CACHE STRING "The game's web page, which the desktop opens for the store's pages")
set(QUORVEL_GAME_PACKAGE "com.vantor.quorvel" CACHE STRING "Store package of this game")
set(QUORVEL_OTHER_GAME_PACKAGE "com.vantor.pairs" CACHE STRING "Store package of the maker's other game")
set(QUORVEL_LEGACY_MARKET_HOST "market.android.com" CACHE STRING "Web host of the store's legacy market search")
set(QUORVEL_LEADERBOARD_ID "CgkIquorvelEAIQAQ" CACHE STRING "Play games leaderboard of the total score")
set(QUORVEL_PLUGIN_APP_KEY "3f9c2a7d1e8b4c605a7e2d9f14b8c3a6" CACHE STRING "Plug-in kit application key (32 hexadecimal digits)")
set(QUORVEL_PLUGIN_APP_SECRET "8d4e1f7a2b9c6053" CACHE STRING "Plug-in kit application secret (16 hexadecimal digits)")
configure_file(${CMAKE_SOURCE_DIR}/cmake/BuildSettings.h.in
  ${CMAKE_BINARY_DIR}/generated/BuildSettings.h @ONLY)
