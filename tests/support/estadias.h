#pragma once
// What the stay window tests share for either kind of stay: the rows they
// start from (the same beneficiaries, catalogues and stay 10 in the kind's
// own tables), a new stay's patient as they type it, and a stored stay opened
// the two ways a kind's search hands it over.

#include "core/ui/cajamascara.h"
#include "core/ui/grilla.h"
#include "core/ui/ventanaspornombre.h"
#include "services/stay/busquedaestadia.h"
#include "services/stay/ventanaestadia.h"
#include "tests/support/registroservicio.h"
#include "tests/support/ventanas.h"

#include <QString>
#include <QStringList>

namespace vrd::prueba {

// Drug catalogues for a stay's medication: a monodrug with one presentation
// (its form, concentration and unit type fill at once) and a medicine whose
// code keeps its leading zeros, in two presentations.
inline constexpr char kCatalogoDrogas[] =
    "DELETE FROM MONODROGA; DELETE FROM NMT_FORMA_MED; DELETE FROM NMT_UNIDAD_POTENCIA_MED;"
    "DELETE FROM NMT_TIPO_UNIDAD_MED; DELETE FROM NMT_MED_MONODROGA; DELETE FROM NMT_MEDICAMENTOSXMONODROGA;"
    "DELETE FROM MEDICAMENTOS;"
    "INSERT INTO MONODROGA (C_MONODROGA, DESCRIPCION) VALUES (1, 'PARACETAMOL');"
    "INSERT INTO NMT_FORMA_MED (C_FORMA_MED, D_FORMA_MED) VALUES (10, 'COMPRIMIDO');"
    "INSERT INTO NMT_UNIDAD_POTENCIA_MED (C_UNIDAD_POTENCIA_MED, D_UNIDAD_POTENCIA_MED) VALUES (20, 'mg');"
    "INSERT INTO NMT_TIPO_UNIDAD_MED (C_TIPO_UNIDAD_MED, D_TIPO_UNIDAD_MED) VALUES (30, 'UNIDAD');"
    "INSERT INTO NMT_MED_MONODROGA (C_MONODROGA, C_FORMA_MED, D_POTENCIAS, NI_CODPRESTA, VCH_CODPRESTACION) VALUES"
    " (1, 10, '500', 900, 'P500');"
    "INSERT INTO NMT_MEDICAMENTOSXMONODROGA VALUES (1, '0012345', 900, 'P500', 1, NULL);"
    "INSERT INTO MEDICAMENTOS (ni_codpresta, vch_codprestacion, vch_nombre, vch_presentacion, ni_activo,"
    " c_unidad_potencia_med, c_tipo_unidad_med) VALUES (1, '0012345', 'TAFIROL', '10 COMP', 1, 20, 30),"
    " (1, '0012346', 'TAFIROL', '20 COMP', 1, 20, 30)";

// Beneficiaries 600000000001/00 (person 5) and 600000000002/00 (person 6);
// kinship 98 inactive; professionals 1 and 2; diagnoses A01, B02 and C03 and
// the practices 420101 and 660001 (under prestation types 1 and 2); stay 10
// of provider 5 at point of care 1, open since 01/03/2024 08:00, with A01
// principal and B02 secondary at admission and C03 principal at discharge,
// and one medication entry (MEDICACION 50, 02/03/2024 09:00).
//
// The hospitalisation (psiquiatria false) adds to stay 10 two performed
// practices of one code and minute under two prestation types, two requested
// practices of one code and day by two professionals, a dose of 1.50 and two
// care areas (GUARDIA, then PISO).
//
// The psychiatric stay adds both professionals and module 900 (practices
// 420101 and 660001) to provider 5, the practices 330101 and 330102, and to
// stay 10 A01 secondary at discharge, one performed practice (B02,
// 02/03/2024 10:00), one requested practice (03/03/2024, referral provider
// "20-12345678-9") and a dose of 2.50.
inline QString SemillaEstadia(bool psiquiatria)
{
    const QString tablas =
        psiquiatria
            ? QStringLiteral("DELETE FROM INTERNACIONPSI; DELETE FROM REL_DIAGNOSTICOSXINTERNACIONPSI;"
                             "DELETE FROM REL_PRACTICASREALIZADASXINTERNACIONPSI;"
                             "DELETE FROM REL_PRACTICASSOLICITADASXINTERNACIONPSI;"
                             "DELETE FROM MEDICACIONXINTERNACIONPSI;")
            : QStringLiteral("DELETE FROM INTERNACION; DELETE FROM DIA_ESTADIA_INTERNACION;"
                             "DELETE FROM REL_DIAGNOSTICOSXINTERNACION;"
                             "DELETE FROM REL_PRACTICASREALIZADASXINTERNACION;"
                             "DELETE FROM REL_PRACTICASSOLICITADASXINTERNACION; DELETE FROM MEDICACIONXINTERNACION;");
    const QString comun = QStringLiteral(
        "DELETE FROM MEDICACION; DELETE FROM AFILIADO; DELETE FROM PERSONA;"
        "DELETE FROM BENEFICIO; DELETE FROM DIAGNOSTICO; DELETE FROM PRACTICA; DELETE FROM PROFESIONAL;"
        "DELETE FROM PARENTESCO WHERE id_parentesco = '98';"
        "INSERT INTO PARENTESCO (id_parentesco, descripcion, ni_activo) VALUES ('98', 'Baja', 0);"
        "INSERT INTO PROFESIONAL (C_PROFESIONAL, D_APELLIDOYNOMBRE, N_ACTIVO) VALUES (1, 'GARCIA', 1), (2, 'LOPEZ', 1);"
        "INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) VALUES "
        "(1, 'A01', 'FIEBRE'), (1, 'B02', 'TOS'), (1, 'C03', 'DOLOR');"
        "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
        "(1, '420101', 'CONSULTA'), (1, '660001', 'HEMOGRAMA'), (2, '660001', 'HEMOGRAMA BIS');");
    const QString catalogo =
        psiquiatria
            ? QStringLiteral("DELETE FROM REL_PROFESIONALESXPRESTADOR;"
                             "INSERT INTO REL_PROFESIONALESXPRESTADOR (C_PRESTADOR, C_PROFESIONAL, N_ACTIVO) VALUES "
                             "(5, 1, 1), (5, 2, 1);"
                             "DELETE FROM REL_MODULOSXPRESTADOR WHERE C_PRESTADOR = 5 OR ID_MODULO_NOMEN = 900;"
                             "DELETE FROM REL_PRACTICASXMODULO WHERE ID_MODULO_NOMEN = 900;"
                             "INSERT INTO REL_MODULOSXPRESTADOR (C_PRESTADOR, ID_MODULO_NOMEN, N_ACTIVO) VALUES "
                             "(5, 900, 1);"
                             "INSERT INTO REL_PRACTICASXMODULO (ID_MODULO_NOMEN, VCH_CODPRESTACION) VALUES "
                             "(900, '420101'), (900, '660001');"
                             "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
                             "(1, '330101', 'PSICOTERAPIA'), (1, '330102', 'ENTREVISTA');")
            : QString();
    const QString estadia =
        psiquiatria
            ? QStringLiteral(
                  "INSERT INTO INTERNACIONPSI (c_internacion, id_red, c_prestador, c_boca_atencion, "
                  "id_modalidad_presta, id_beneficio, id_parentesco, n_nro_historia_clinica, id_tipo_internacion, "
                  "f_fecha_ingreso, d_hora_ingreso, d_hora_egreso, n_activo) VALUES "
                  "(10, NULL, 5, 1, 1, '600000000001', '00', 55, 5, '2024-03-01', '08:00', '00:00', 1);"
                  "INSERT INTO REL_DIAGNOSTICOSXINTERNACIONPSI VALUES (10, 1, 'A01', 1, 1, 1), (10, 1, 'B02', 1, 2, 1),"
                  " (10, 1, 'C03', 2, 1, 1), (10, 1, 'A01', 2, 2, 1);"
                  "INSERT INTO REL_PRACTICASREALIZADASXINTERNACIONPSI VALUES "
                  "(10, 5, 1, 1, '660001', '2024-03-02 10:00:00', 1, 1, 'B02', 1);"
                  "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACIONPSI VALUES "
                  "(10, 5, 1, 1, '330101', '2024-03-03', 1, '20-12345678-9', 1);"
                  "INSERT INTO MEDICACION (C_MEDICACION, N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, "
                  "D_HORA_MEDICACION, N_ACTIVO) VALUES (50, 0, 2.50, '2024-03-02', '09:00', 1);"
                  "INSERT INTO MEDICACIONXINTERNACIONPSI VALUES (50, 10, 1)")
            : QStringLiteral(
                  "INSERT INTO INTERNACION (c_internacion, id_red, c_prestador, c_boca_atencion, id_modalidad_presta, "
                  "id_beneficio, id_parentesco, n_nro_historia_clinica, id_tipo_internacion, f_fecha_ingreso, "
                  "d_hora_ingreso, d_hora_egreso, m_autopsia, n_dias_uti, n_dias_uce, n_dias_piso, n_dias_guardia, "
                  "n_activo) VALUES "
                  "(10, NULL, 5, 1, 1, '600000000001', '00', 55, 1, '2024-03-01', '08:00', '00:00', 0, 0, 0, 0, 0, 1);"
                  "INSERT INTO REL_DIAGNOSTICOSXINTERNACION VALUES (10, 1, 'A01', 1, 1, 1), (10, 1, 'B02', 1, 2, 1),"
                  " (10, 1, 'C03', 2, 1, 1);"
                  "INSERT INTO REL_PRACTICASREALIZADASXINTERNACION VALUES "
                  "(10, 5, 2, 1, '660001', '2024-03-02 10:00:00', 3, 1, 'A01', 1, 2, '77'),"
                  "(10, 5, 1, 2, '660001', '2024-03-02 10:00:00', 1, 1, 'A01', 1, 1, '');"
                  "INSERT INTO REL_PRACTICASSOLICITADASXINTERNACION VALUES "
                  "(10, 5, 1, 1, '420101', '2024-03-03', 1, NULL, 1), "
                  "(10, 5, 2, 1, '420101', '2024-03-03', 2, '20-12345678-9', 1);"
                  "INSERT INTO MEDICACION (C_MEDICACION, N_TIPOMEDICACION, Q_DOSIS, F_FECHA_MEDICACION, "
                  "D_HORA_MEDICACION, N_ACTIVO) VALUES (50, 0, 1.50, '2024-03-02', '09:00', 1);"
                  "INSERT INTO MEDICACIONXINTERNACION VALUES (50, 10, 1);"
                  "INSERT INTO DIA_ESTADIA_INTERNACION VALUES (10, 'GUARDIA', '2024-03-01', '08:00', '2024-03-02', "
                  "'10:00', 0, 1), (10, 'PISO', '2024-03-02', '10:00', NULL, NULL, NULL, 1)");
    return tablas + comun + catalogo + kAfiliadosPerezYDangelo + estadia;
}

// Patient 600000000002/00 as typed into a new stay, admitted on ingreso at
// hora.
inline QStringList PacienteEstadia(const QString &ingreso, const QString &hora = QStringLiteral("10:00"))
{
    return {"600000000002", "00", "F", "02/01/1990", "D'ANGELO 100% ANA", "LC", "2222", ingreso, hora};
}

// Types the beneficiary block from v as TipearAfiliado does (an empty birth
// date leaves its box blank), then the admission date (v[7], blank when
// empty) and hour (v[8], "00:00" when absent).
inline void LlenarEstadia(VentanaEstadia &f, const QStringList &v)
{
    TipearAfiliado(f, v);
    if (v.value(3).isEmpty())
        f.TxtFechaAlt->Limpiar();
    if (v.value(7).isEmpty())
        f.txtFecIngreso->Limpiar();
    else
        f.txtFecIngreso->setText(v.value(7));
    f.txtHoraIng->setText(v.value(8, QStringLiteral("00:00")));
}

// A stored stay loaded into the kind's window F by its search B's own load, in
// mode modo (for a deletion with Aceptar on and the header locked, as the
// search leaves it); nullptr when it could not be loaded.
template <class F, class B>
F *CargarEstadia(qint64 clave, const QString &modo = QStringLiteral("Editar"))
{
    auto &f = Formulario<F>();
    f.intCodInternacion = clave;
    if (!f.Cargar() || !B::CargarInternacion(f, clave))
        return nullptr;
    f.strAccion = modo;
    if (modo == QLatin1String("Eliminar")) {
        f.cmdAceptar->setEnabled(true);
        f.DesactivarControles();
    }
    f.Show();
    QCoreApplication::processEvents();
    return &f;
}

// A stored stay handed over by the kind's search window B, found by Buscar and
// chosen in its list, from the kind's window F opened anew.
template <class F, class B>
F *EntregarEstadia(qint64 clave, typename B::Entrega como)
{
    F *f = AbrirRegistro<F>();
    if (!f)
        return nullptr;
    f->cmdBuscar_Click();
    auto *b = FormularioExistente<B>();
    if (!b)
        return nullptr;
    b->Buscar();
    for (int r = 1; r < b->FlgInternacion->Rows(); ++r)
        if (b->busqueda().ClaveFila(r).value(0).toLongLong() == clave) {
            b->FlgInternacion->setRow(r);
            b->FlgInternacion->setRowSel(r);
        }
    if (!b->Entregar(como))
        return nullptr;
    Vaciar();
    return FormularioExistente<F>();
}

} // namespace vrd::prueba
