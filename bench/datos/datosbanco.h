#pragma once
// Bench data: large tables generated on the server by INSERT ... SELECT over a
// number sequence (a cross join of digits), so a million rows take seconds.
// Every figure derives from the row number n (0 to cantidad - 1), so runs are
// comparable and each search can aim at a known number of matches.
//
// Beneficiaries (GenerarAfiliados):
//   PERSONA     id_persona n + 1; apellido_nombre "<SURNAME> <NAME> <n>" from
//               20 surnames and 20 names; DNI 20000000 + n; birth date
//               1940-01-01 + (n mod 25000) days; sex F for even n.
//   BENEFICIO   one per two beneficiaries: "1" + (n div 2) in 11 digits.
//   AFILIADO    kinship "00" for even n, "05" when n mod 1000 = 1, else "01";
//               created by a provider (ni_alta_por_presta 1) when n mod 100 = 0;
//               inactive when n mod 50 = 3.

#include <QString>

namespace vrd::prueba {
class BaseDePrueba;
}

namespace vrd::banco {

// Fills PERSONA, BENEFICIO and AFILIADO with cantidad beneficiaries (the tables
// are emptied first). False with the reason in *error.
bool GenerarAfiliados(prueba::BaseDePrueba &base, int cantidad, QString *error = nullptr);

// The benefit number, document number and name of beneficiary n.
QString BeneficioDe(int n);
qint64 DocumentoDe(int n);
QString NombreDe(int n);

} // namespace vrd::banco
