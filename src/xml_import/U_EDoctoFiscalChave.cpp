#include "U_EDoctoFiscalChave.h"

#include "U_ConexaoServidor.h"
#include "U_EDoctoFiscal.h"
#include "U_FiltroLicenca.h"

namespace EDoctoFiscalChave {

QString Filtro(const TEDoctoFiscal* Docto, const QString& Alias, TFiltroChave Filtro) {
    if (Docto == nullptr)
        return QStringLiteral(" 1 = 0");
    const auto t = [](const QString& v) { return TConexaoServidor::Texto(v); };
    const QString a = Alias + QLatin1Char('.');
    QString f = QLatin1Char(' ') + a + QStringLiteral("cod_fcontribuinte = ") +
                t(Docto->cod_fcontribuinte) + QStringLiteral(" and ") + a +
                QStringLiteral("cod_festabelecimento = ") + t(Docto->cod_festabelecimento) +
                QStringLiteral(" and ") + a + QStringLiteral("cod_fparticipante = ") +
                t(Docto->cod_fparticipante) + QStringLiteral(" and ") + a +
                QStringLiteral("flg_docto_fiscal = ") + t(Docto->flg_docto_fiscal()) +
                QStringLiteral(" and ") + a + QStringLiteral("chv_escrita = ") +
                QString::number(Docto->chv_escrita) + QStringLiteral(" and ") + a +
                QStringLiteral("cod_edocto_fiscal = ") + QString::number(Docto->cod_edocto_fiscal);
    if (Filtro == TFiltroChave::ComSistema)
        f += QStringLiteral(" and ") + a + QStringLiteral("cod_fsistema = ") +
             t(Docto->cod_fsistema);
    return f + FiltroLicenca(Docto->cnpj_licenca(), Alias);
}

TEDoctoFiscal* Documento(TClasseNegocio* ObjetoPai) {
    return qobject_cast<TEDoctoFiscal*>(ObjetoPai);
}

}  // namespace EDoctoFiscalChave
