/*
 * Opens the two medication windows for a record window: the editor, chosen by variant, and the
 * repetition plan, filled from a stored entry. The editor path only picks the window and leaves
 * loading and showing to AbrirEditorMedicacionEn. The plan path reads the entry first, hands it to
 * the plan with its parent and key, then loads and shows it. Both keep only a pointer to the
 * parent, which must therefore outlive the window.
 */
#include "services/medication/entradamedicacion.h"

#include "core/conexion.h"
#include "core/config.h"
#include "core/mensajes.h"
#include "core/pasarela.h"
#include "core/ui/errorventana.h"
#include "core/ui/formatos.h"
#include "core/ui/ventanamdi.h"
#include "services/medication/editormedicacion.h"
#include "services/medication/frmplanm.h"
#include "services/medication/frmprestacionesintmedic.h"
#include "services/medication/frmpsiquiatriaambmedic.h"
#include "services/medication/frmpsiquiatriaintmedic.h"
#include "services/medication/medicacion.h"

#include <QWidget>

namespace vrd {

bool AbrirEditorMedicacion(VarianteMedicacion variante, const QString &modo, PadreMedicacion *padre, int clave)
{
    EditorMedicacion *editor = nullptr;
    switch (variante) {
    case VarianteMedicacion::Internacion: editor = &Formulario<frmPrestacionesIntMedic>(); break;
    case VarianteMedicacion::InternacionPsi: editor = &Formulario<frmPsiquiatriaIntMedic>(); break;
    case VarianteMedicacion::AmbulatorioPsi: editor = &Formulario<frmPsiquiatriaAmbMedic>(); break;
    }
    // A variante outside the three cases leaves editor null, and the answer is then false without
    // any call.
    return editor && AbrirEditorMedicacionEn(*editor, modo, padre, clave);
}

namespace {
// The stored entry clave of the parent, read whole: the plan copies its
// codes and dose as stored, never the grid's texts. False when it is no
// longer there (after its box) or the read failed (after the gateway's).
bool LeerEntrada(VarianteMedicacion variante, qint32 padre, qint32 clave, EntradaMedicacion *e)
{
    auto con = AbrirConexion();
    Prestacion p;
    p.conConexion = con.get();
    // The inner join, with the parent key in the condition below, finds the entry only under the
    // stay or episode that asks: the same C_MEDICACION linked to another parent counts as gone.
    // The left joins keep an entry whose unit or unit type is NULL.
    const QString tabla =
        QStringLiteral("MEDICACION AS M inner join ") + EnlaceDe(variante).tabla +
        QStringLiteral(" as MI on MI.C_MEDICACION = M.C_MEDICACION"
                       " left join NMT_UNIDAD_POTENCIA_MED AS UP on UP.c_unidad_potencia_med = M.c_unidad_potencia_med"
                       " left join NMT_TIPO_UNIDAD_MED AS TU on TU.c_tipo_unidad_med = M.c_tipo_unidad_med");
    if (!Seleccionar(
            p, tabla,
            QStringLiteral("M.N_TIPOMEDICACION, M.NI_CODPRESTA, M.VCH_CODPRESTACION, M.C_MONODROGA, M.Q_DOSIS, "
                           "M.D_POTENCIAS, M.c_unidad_potencia_med, UP.d_unidad_potencia_med, M.c_forma_med, "
                           "M.c_tipo_unidad_med, TU.d_tipo_unidad_med"),
            QStringLiteral("M.C_MEDICACION = ? AND MI.") + EnlaceDe(variante).columnaPadre + QStringLiteral(" = ?"),
            {clave, padre}))
        return false;
    Recordset &r = *p.regCampos;
    if (r.Eof()) {
        MsgBox(QStringLiteral("La medicación seleccionada ya no existe."), vbInformation);
        return false;
    }
    // Only 1 marks a commercial medicine; another number makes the entry a monodrug.
    e->medicamento = r.Fields(0).Entero() == 1;
    e->codPresta = qint32(r.Fields(1).Entero());
    e->codPrestacion = r.Fields(2).Texto();
    e->monodroga = qint32(r.Fields(3).Entero());
    // As stored, with its decimals: 2.5 stays 2.50.
    const Valor dosis = r.Fields(4);
    // A NULL dose becomes an empty text rather than 0.00, so it is not taken for a stored zero.
    e->dosis = dosis.IsNull() ? QString() : FormatoNumero(dosis.Real(), 2);
    if (NormalizarDosis(e->dosis).isEmpty()) {
        MsgBox(QStringLiteral("La medicación seleccionada no tiene una dosis que se pueda repetir."), vbInformation);
        return false;
    }
    // NULL stays apart from an empty text or a code 0, so the plan can tell "not stored" from a
    // value.
    auto texto = [&](int i) { return r.Fields(i).IsNull() ? std::optional<QString>() : r.Fields(i).Texto(); };
    auto codigo = [&](int i) {
        return r.Fields(i).IsNull() ? std::optional<qint32>() : std::optional<qint32>(qint32(r.Fields(i).Entero()));
    };
    // A unit or unit type described "NO CLASIFICADA" is written NULL.
    auto clasificada = [&](int i, int descripcion) {
        // With code 3 in column 6, "NO CLASIFICADA" in column 7 gives no value, while any other
        // description gives 3.
        return r.Fields(descripcion).Texto().trimmed() == QLatin1String("NO CLASIFICADA") ? std::optional<qint32>()
                                                                                          : codigo(i);
    };
    // These indexes follow the order of the select list: a column added in its middle shifts them
    // all.
    e->potencia = texto(5);
    e->unidadPotencia = clasificada(6, 7);
    e->forma = codigo(8);
    e->tipoUnidad = clasificada(9, 10);
    return true;
}
} // namespace

bool AbrirPlanMedicacion(VarianteMedicacion variante, PadreMedicacion *padre, int clave)
{
    if (!padre)
        return false;
    QWidget *llamador = padre->VentanaPadre();
    // One plan at a time: a second Copiar brings the open one to the front.
    if (auto *abierto = FormularioExistente<FrmPlanM>(); abierto && !abierto->Cerrada() && abierto->Cargada()) {
        // The open plan keeps its own entry and parent; the answer is false because nothing was
        // opened for this clave.
        abierto->Activar();
        return false;
    }
    // The returns inside the step leave only the lambda, so this stays false unless Show is
    // reached.
    bool abierto = false;
    PasoVentana(llamador, [&] {
        EntradaMedicacion entrada;
        // Read before the plan is touched: a refused entry leaves its fields as they were.
        if (!LeerEntrada(variante, padre->ClavePadre(), clave, &entrada))
            return;
        auto &f = Formulario<FrmPlanM>();
        // Set before Cargar, so that the plan's loading already finds its work.
        f.variante = variante;
        f.padre = padre;
        f.CodMedicacion = clave;
        f.entrada = entrada;
        if (!f.Cargar())
            return;
        abierto = f.Show(llamador);
    });
    return abierto;
}

} // namespace vrd
