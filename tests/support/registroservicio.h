#pragma once
// What the tests of the stay and episode record windows set up alike: the
// window opened as the menu opens it, the beneficiary block typed, the stored
// beneficiaries their rows start from, and the boxes a script showed.

#include "beneficiaries/bloqueafiliado.h"
#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "core/ui/ventanaspornombre.h"
#include "tests/support/guion.h"

#include <QCoreApplication>
#include <QString>
#include <QStringList>

namespace vrd::prueba {

// The window loaded and shown; null when it did not open or closed itself.
template <class Ventana>
Ventana *AbrirRegistro()
{
    auto &f = Formulario<Ventana>();
    if (!f.Cargar() || !f.Show())
        return nullptr;
    QCoreApplication::processEvents();
    return FormularioExistente<Ventana>();
}

// Types the beneficiary block from v: benefit number, kinship, sex, birth
// date, surname and name, document type and number.
inline void TipearAfiliado(const ControlesAfiliado &f, const QStringList &v)
{
    f.cboBeneficio->setText(v.value(0));
    f.TxtParentesco->setText(v.value(1));
    f.cboSexo->setText(v.value(2));
    f.TxtFechaAlt->setText(v.value(3));
    f.CboApeNom->setText(v.value(4));
    f.cboTipoDoc->setText(v.value(5));
    f.txtNroDoc->setText(v.value(6));
}

// The boxes shown, joined, for a failed check's message.
inline QString Textos(const GuionMensajes &g)
{
    return g.textos().join(QLatin1Char('/'));
}

// The boxes shown, each as "text|style|title" (an untitled box, which shows
// the application's title, with none).
inline QStringList Avisos(const GuionMensajes &g)
{
    QStringList r;
    for (const Mensaje &m : g.mostrados())
        r << m.texto + QLatin1Char('|') + QString::number(m.estilo) + QLatin1Char('|') +
                 (m.titulo == TituloAplicacion() ? QString() : m.titulo);
    return r;
}

// Beneficiary 600000000001/00 stored: person 5, PEREZ JUAN, DNI 111, male,
// born 05/03/1980.
inline const QString kAfiliadoPerez = QStringLiteral(
    "INSERT INTO BENEFICIO VALUES ('600000000001', NULL, NULL, 1, '2020-01-01', 1, NULL);"
    "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, fecha_nacimiento, "
    "sexo, ni_alta_por_presta, fecha_alta, ni_activo) VALUES (5, 'PEREZ JUAN', 'DNI', 111, '1980-03-05', "
    "'M', 1, '2020-01-01', 1);"
    "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, fecha_alta, "
    "ni_activo) VALUES ('600000000001', '00', 5, 1, '2020-01-01', 1);");

// That beneficiary and 600000000002/00: person 6, D'ANGELO 100% ANA, LC 2222,
// female, born 02/01/1990.
inline const QString kAfiliadosPerezYDangelo = QStringLiteral(
    "INSERT INTO BENEFICIO VALUES ('600000000001', NULL, NULL, 1, '2020-01-01', 1, NULL),"
    " ('600000000002', NULL, NULL, 1, '2020-01-01', 1, NULL);"
    "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, fecha_nacimiento, sexo, "
    "ni_alta_por_presta, fecha_alta, ni_activo) VALUES (5, 'PEREZ JUAN', 'DNI', 111, '1980-03-05', 'M', 1, "
    "'2020-01-01', 1), (6, 'D''ANGELO 100% ANA', 'LC', 2222, '1990-01-02', 'F', 1, '2020-01-01', 1);"
    "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, fecha_alta, ni_activo) "
    "VALUES ('600000000001', '00', 5, 1, '2020-01-01', 1), ('600000000002', '00', 6, 1, '2020-01-01', 1);");

} // namespace vrd::prueba
