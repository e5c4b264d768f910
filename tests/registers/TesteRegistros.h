#pragma once

// What the tests of the registers share: the taxpayers and tenants their rows belong to, and the
// message a write refuses a row with.

#include <QString>

#include "U_ClasseNegocio.h"
#include "U_VorstalException.h"

namespace TesteRegistros {

// The logged tenant and taxpayer of the window fixture, a second taxpayer of that tenant, and a
// taxpayer of another tenant.
inline const QString kLicenca = QStringLiteral("11222333000181");
inline const QString kContribuinte = QStringLiteral("11222333000181");
inline const QString kContribuinte2 = QStringLiteral("11444777000161");
inline const QString kOutraLicenca = QStringLiteral("99888777000166");
inline const QString kContribuinteOutro = QStringLiteral("99888777000166");

// The three taxpayers, each under its tenant.
inline QString SQLContribuintes() {
    return QStringLiteral(
               "INSERT INTO tab_fcontribuinte (cod_fcontribuinte, nom_contribuinte, cnpj_licenca) "
               "VALUES ('%1', 'Contribuinte A', '%2'), ('%3', 'Contribuinte B', '%2'), "
               "('%4', 'Contribuinte C', '%5') ON CONFLICT DO NOTHING")
        .arg(kContribuinte, kLicenca, kContribuinte2, kContribuinteOutro, kOutraLicenca);
}

// Includes the object's row; the message it was refused with, or empty when it was stored. A
// failed alert comes as the validation's alert with the check's text as its detail; any other
// failure carries its (translated) text itself.
inline QString Incluir(TClasseNegocio& Objeto) {
    try {
        Objeto.Incluir();
    } catch (const EVorstalAlert& e) {
        return e.Message2.isEmpty() ? e.Message : e.Message2;
    } catch (const EVorstalException& e) {
        return e.Message;
    }
    return QString();
}

}  // namespace TesteRegistros
