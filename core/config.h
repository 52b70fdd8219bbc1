#pragma once
// The configuration file beside the program: "Aplicacion Distribucion/RuriVodizeConfig.ini"
// under the program's folder, an INI file in UTF-8 or windows-1252. It is only read, afresh
// on every call, so a change is seen by the next window that loads.

#include <QString>

namespace vrd {

// The program's folder: the one set with FijarCarpetaPrograma, else the
// environment variable VORDANES_HOME, else the executable's folder.
QString CarpetaPrograma();
void FijarCarpetaPrograma(const QString &carpeta);

// Resolves a path whose components may differ in letter case from the files on
// disk (the program names its files with mixed spellings). Components that
// do not exist are kept as given.
QString ResolverRuta(const QString &ruta);

// Full path of the configuration file.
QString RutaArchivoConfig();

// The entry's value, or the empty text when the file, the section or the key is
// missing. Sections and keys match without regard to letter case. Values longer
// than 2047 characters are cut there. With avisar, an empty answer shows
// "No se encontró la entrada [section] key" titled with the path.
QString LeerArchivoConfig(const QString &ruta, const QString &seccion, const QString &clave, bool avisar = false);

// Shorthands for the two entries that the program reads.
QString PerfilConfigurado(); // [Contador] Valor
QString CadenaConexion();    // [Base] Ruta

// The database named by a connection string: the text after the first "=" of
// its sixth ";"-separated item (the importers rely on that position).
QString NombreBaseDeDatos(const QString &cadenaConexion);

// "major.minor.revision" of this build.
QString VersionPrograma();

} // namespace vrd
