# The Debian package of both programs, built by `cpack -G DEB` in the build
# directory (or the `package` target): installs with `apt install ./FILE.deb`.
set(CPACK_PACKAGE_NAME machines-synchrones)
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_PACKAGE_VENDOR "Physique appliquée")
set(CPACK_PACKAGE_DESCRIPTION_SUMMARY
    "Animations du moteur et de la génératrice synchrones triphasés")
set(CPACK_PACKAGE_DESCRIPTION
    "Deux animations pour le cours de physique appliquée sur les machines\n\
synchrones triphasées : le moteur synchrone (alimentation, champ tournant,\n\
forces de Laplace, frein, caractéristique couple-vitesse) et la génératrice\n\
synchrone (roue d'entraînement, aimant ou champ du rotor, tensions des trois\n\
bobines). Chacune s'ouvre dans une fenêtre et se pilote à la souris\n\
ou au clavier.")
set(CPACK_GENERATOR DEB)
set(CPACK_STRIP_FILES ON)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SECTION science)
set(CPACK_DEBIAN_PACKAGE_PRIORITY optional)
set(CPACK_DEBIAN_PACKAGE_MAINTAINER
    "Machines synchrones <machines-synchrones@localhost>"
    CACHE STRING "Maintainer field of the Debian package")
# The library dependencies (SDL2, the C and C++ runtimes) as dpkg-shlibdeps
# finds them in the programs.
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
include(CPack)
