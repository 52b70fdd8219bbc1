#pragma once
// What the tests of the transfer window share: the catalogues, beneficiaries
// and transfers they start from, the window opened in a mode, and a complete
// transfer typed into the window. Header only: the programs that use it link
// the transfers library.

#include "core/ui/cajamascara.h"
#include "core/ui/cajatexto.h"
#include "core/ui/combo.h"
#include "services/transfers/frmtraslado.h"
#include "tests/support/registroservicio.h"

#include <QString>
#include <QStringList>

namespace vrd::prueba {

// Catalogues, two stored beneficiaries (one without document) and four
// transfers: 10 and 12 active at provider 5 / point 1, 11 removed, 13 at
// another provider.
inline const QString kDatosTraslados = QStringLiteral(
    "DELETE FROM TRASLADO; DELETE FROM AFILIADO; DELETE FROM PERSONA; DELETE FROM BENEFICIO;"
    "DELETE FROM PRACTICA; DELETE FROM REL_PRACTICASXMODULO; DELETE FROM DIAGNOSTICO; DELETE FROM LUGAR_OCURRENCIA;"
    "INSERT INTO LUGAR_OCURRENCIA (ID_LUGAR_OCURRENCIA, VCH_NOMBRE) VALUES (1, 'HOSPITAL'), (2, 'DOMICILIO');"
    "INSERT INTO PRACTICA (NI_CODPRESTA, VCH_CODPRESTACION, VCH_DESCRIPPRESTACION) VALUES "
    "(1, '420101', 'TRASLADO BASICO'), (2, '420101', 'TRASLADO BASICO'), (1, '420102', 'TRASLADO UTI'),"
    "(1, '990001', 'FUERA DE MODULO'), (1, '42_X', 'GUION');"
    "INSERT INTO REL_PRACTICASXMODULO (ID_MODULO_NOMEN, VCH_CODPRESTACION) VALUES (39, '420101'), (40, '420102');"
    "INSERT INTO DIAGNOSTICO (NI_CODDIAGNO, VCH_CODDIAGNOSTICO, VCH_DESCRIPDIAGNOSTICO) VALUES "
    "(1, 'A01', 'FIEBRE'), (1, 'B02', 'TOS');"
    "INSERT INTO BENEFICIO VALUES ('600000000001', NULL, NULL, 1, '2020-01-01', 1, NULL),"
    " ('600000000002', NULL, NULL, 1, '2020-01-01', 1, NULL);"
    "INSERT INTO PERSONA (id_persona, apellido_nombre, id_tipo_documento, nro_documento, fecha_nacimiento, sexo,"
    " ni_alta_por_presta, fecha_alta, ni_activo) VALUES (5, 'PEREZ JUAN', 'DNI', 111, '1980-03-05', 'M', 1,"
    " '2020-01-01', 1), (6, 'SIN DOCUMENTO', NULL, NULL, '1970-01-01', 'F', 1, '2020-01-01', 1);"
    "INSERT INTO AFILIADO (id_beneficio, id_parentesco, id_persona, ni_alta_por_presta, fecha_alta, ni_activo)"
    " VALUES ('600000000001', '00', 5, 1, '2020-01-01', 1), ('600000000002', '00', 6, 1, '2020-01-01', 1);"
    "INSERT INTO TRASLADO VALUES "
    "(10, NULL, 5, 1, '600000000001', '00', '2024-03-01', '10:00', '2024-03-01', '10:10', '2024-03-01', '10:30',"
    " 1, 'DESC', 1, '420101', '2024-03-01', '11:00', 2, 'CALLE 1', 12.5, '2', 1, 'A01', NULL, NULL, 1, 2, '55', NULL),"
    "(11, NULL, 5, 1, '600000000001', '00', '2024-03-02', '10:00', '2024-03-02', '10:10', '2024-03-02', '10:30',"
    " NULL, NULL, 1, '420101', '2024-03-02', '11:00', NULL, NULL, 1, NULL, NULL, NULL, NULL, NULL, 0, 1, '', NULL),"
    "(12, 7, 5, 1, '600000000002', '00', '2024-03-05', NULL, '2024-03-05', '10:10', '2024-03-05', '10:30',"
    " NULL, NULL, NULL, NULL, '2024-03-05', '11:00', NULL, NULL, NULL, 'X', NULL, NULL, NULL, NULL, 1, 1, NULL, NULL),"
    "(13, NULL, 6, 1, '600000000001', '00', '2024-03-01', '10:00', '2024-03-01', '10:10', '2024-03-01', '10:30',"
    " NULL, NULL, 1, '420101', '2024-03-01', '11:00', NULL, NULL, 1, NULL, NULL, NULL, NULL, NULL, 1, 1, '', NULL)");

// The stored beneficiary 600000000001/00 as the window's fields take it.
inline const QStringList kAfiliadoTraslado{"600000000001", "00", "M", "05/03/1980", "PEREZ JUAN", "DNI", "111"};

// The transfer window opened as the menu opens it (modo empty: a new
// transfer) or on transfer clave ("Editar", "Consultar"); null when it did
// not open.
inline frmTraslado *AbrirTraslado(const QString &modo = QString(), qint64 clave = 0)
{
    auto &f = Formulario<frmTraslado>();
    f.strAccion = modo;
    f.Accion = modo;
    f.intCodTraslado = clave;
    return AbrirRegistro<frmTraslado>();
}

// A complete transfer of the beneficiary given (fields as kAfiliadoTraslado).
inline void LlenarTraslado(frmTraslado *f, const QStringList &afiliado = kAfiliadoTraslado)
{
    TipearAfiliado(*f, afiliado);
    for (CajaMascara *c : {f->txtFechaPedido, f->TxtFechaDespacho, f->txtFechaArribo, f->txtFechaLibera})
        c->setText(QStringLiteral("01/03/2024"));
    f->txtHoraPedido->setText(QStringLiteral("10:00"));
    f->txtHoraDespacho->setText(QStringLiteral("10:10"));
    f->txtHoraArribo->setText(QStringLiteral("10:30"));
    f->txtHoraLibera->setText(QStringLiteral("11:00"));
    f->cboLugarArribo->setText(QStringLiteral("HOSPITAL"));
    f->txtDescriArribo->setText(QStringLiteral("CAIDA"));
    f->txtKmrecorridos->setText(QStringLiteral("12.5"));
    f->cboEstado->setText(QStringLiteral("Muerto"));
    f->cboModPrestacion->setListIndex(0);
    f->cboCodigo->setText(QStringLiteral("420101"));
    f->CboDescripcion->setText(QStringLiteral("TRASLADO BASICO"));
    f->cboDiagnostico->setText(QStringLiteral("A01"));
    f->ArmarComboDiagnostico(0);
    f->cboDiagnostico->hidePopup();
}

} // namespace vrd::prueba
