#include "bench/datos/listasanteriores.h"

#include "core/conexion.h"
#include "core/pasarela.h"
#include "core/ui/anchosgrilla.h"
#include "core/ui/grilla.h"
#include "core/ui/grillaclaves.h"
#include "core/ui/utilidades.h"

#include <QStringList>
#include <QVector>

namespace vrd::banco {

namespace {

// The provider list's own fill: every cell read into a buffer, then the grid
// sized once and written.
struct Celdas {
    int columnas = 0;
    int activo = -1;
    QVector<QString> textos;
    QVector<bool> nulo;
    int Filas() const { return columnas ? int(textos.size() / columnas) : 0; }
};

int ColumnaActivo(const QVector<DefinicionCampo> &campos, const QString &nombre)
{
    for (int j = 0; j < campos.size(); ++j)
        if (campos[j].nombre.compare(nombre, Qt::CaseInsensitive) == 0)
            return j;
    return -1;
}

void Anotar(Celdas &c, int j, const Valor &v)
{
    c.nulo << v.IsNull();
    if (v.IsNull())
        c.textos << QString();
    else if (j == c.activo)
        c.textos << (v.Entero() == 1 ? QStringLiteral("Si") : QStringLiteral("No"));
    else if (v.variant().typeId() == QMetaType::QString)
        c.textos << v.variant().toString();
    else
        c.textos << v.Texto();
}

void Volcar(Grilla *grilla, const Celdas &c, QStringList *claves)
{
    const int filas = c.Filas();
    if (filas == 0)
        return;
    const bool redibujar = grilla->Redraw();
    grilla->setRedraw(false);
    grilla->setRows(1);
    grilla->setRows(filas + 1);
    for (int col = 0; col < grilla->Cols(); ++col)
        grilla->setColAlignment(col, Grilla::flexAlignGeneral);
    QStringList nuevas;
    nuevas.reserve(filas);
    const int columnas = qMin(c.columnas, grilla->Cols());
    for (int i = 0; i < filas; ++i) {
        const qsizetype base = qsizetype(i) * c.columnas;
        nuevas << c.textos[base];
        for (int j = 0; j < columnas; ++j)
            if (!c.nulo[base + j])
                grilla->setTextMatrix(i + 1, j, c.textos[base + j]);
    }
    grilla->setRow(0);
    grilla->setRowSel(0);
    AnchosSegunTextos(grilla, grilla->Rows());
    grilla->setRedraw(redibujar);
    if (claves)
        *claves = nuevas;
}

} // namespace

void PrestadoresComoAntes(Grilla *grilla, const QString &cadena)
{
    ArmarEncabezadoGrilla(QStringLiteral("Id., Nombre Usuario, Cod.Sap,  Id Instalación, Cuit,Tipo Pres.,Nombre, "
                                         "Activo, IdentRP"),
                          QStringLiteral("400, 1300, 800,1200, 1200,800,3500,600,750"), grilla);
    grilla->setRows(1);
    const QString sql = QStringLiteral(
        "SELECT P.C_PRESTADOR,P.N_NRO_PRESTADOR,N_NRO_SAP, P.C_INSTALACION, C.D_NRO_CUIT,  P.N_TIPO_PRESTADOR,  "
        "PRO.D_APELLIDOYNOMBRE NOMBRE ,P.N_ACTIVO, PRO.C_PROFESIONAL IDENT FROM PRESTADOR P, "
        "PRESTADOR_INDIVIDUAL PI,PROFESIONAL PRO, CUIT C WHERE C.C_CUIT=PI.C_CUIT AND "
        "PI.C_PROFESIONAL=PRO.C_PROFESIONAL  AND P.C_PRESTADOR=PI.C_PRESTADOR AND  N_TIPO_PRESTADOR=? AND "
        "P.N_ACTIVO=? ORDER BY PRO.D_APELLIDOYNOMBRE");
    auto conexion = AbrirConexion(cadena);
    LectorFilas lector(*conexion, sql, {1, 1});
    Celdas c;
    c.columnas = lector.FieldCount();
    c.activo = ColumnaActivo(lector.Campos(), QStringLiteral("n_activo"));
    while (lector.Siguiente())
        for (int j = 0; j < c.columnas; ++j)
            Anotar(c, j, lector.Fields(j));
    QStringList claves;
    Volcar(grilla, c, &claves);
    if (c.Filas() == 0)
        grilla->setRows(1);
}

void ProfesionalesComoAntes(Grilla *grilla, const QString &cadena)
{
    grilla->setRows(1);
    ArmarEncabezadoGrilla(QStringLiteral("profesional, Apellido y Nombre,Especialidad,Matrícula Nac.,"
                                         "Matrícula Prov.,Tipo Doc., Nro. Documento,Cuil,Calle,Puerta,Piso,"
                                         "Depto,CuGeo,Telefono,Activo"),
                          QStringLiteral("50, 2200,1900,800,800,600,1000,1000,1200,600,600,600,1000,1000,800"), grilla);
    auto conexion = AbrirConexion(cadena);
    Prestacion p;
    p.conConexion = conexion.get();
    if (!Seleccionar(p,
                     QStringLiteral("PROFESIONAL AS P STRAIGHT_JOIN ESPECIALIDAD AS E ON "
                                    "P.id_especialidad = E.id_especialidad"),
                     QStringLiteral("P.C_profesional AS CLAVE, concat(E.descripcion,' _ ',E.id_especialidad) AS "
                                    "CLAVE_ESP, P.C_profesional, P.d_apellidoynombre, E.descripcion, "
                                    "P.n_matricula_nac, P.n_matricula_prov, P.id_tipo_documento, P.n_documento, "
                                    "P.cuil, P.d_calle, P.d_puerta, P.d_piso, P.d_departamento, P.npostal, "
                                    "P.d_telefono, P.n_activo"),
                     QString(), {}, QStringLiteral("P.d_apellidoynombre")))
        return;
    QList<QVariantList> claves;
    LlenarGrillaConClaves(grilla, *p.regCampos, 2, FormatoGrilla{}, &claves);
}

} // namespace vrd::banco
