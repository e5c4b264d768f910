#include "U_AjusteApuracao.h"

#include "U_CampoRecusado.h"
#include "U_ConexaoServidor.h"
#include "U_FiltroLicenca.h"
#include "U_SessaoAjustes.h"
#include "U_VorstalException.h"

namespace AjusteApuracao {

void ValidarChave(const QString& Contribuinte, const QString& Estabelecimento,
                  const QString& CodigoAjuste, const TDateTime& DataAjuste,
                  const QString& ColunaCodigo) {
    if (Contribuinte.isEmpty())
        throw ECampoRecusado(
            QStringLiteral("O campo código do contribuinte é de preenchimento obrigatório."),
            QStringLiteral("COD_FCONTRIBUINTE"));
    if (Estabelecimento.isEmpty())
        throw ECampoRecusado(
            QStringLiteral("O campo código do estabelecimento é de preenchimento obrigatório."),
            QStringLiteral("COD_FESTABELECIMENTO"));
    if (CodigoAjuste.isEmpty())
        throw ECampoRecusado(
            QStringLiteral("O campo código do Ajuste é de preenchimento obrigatório."),
            ColunaCodigo);
    if (DataAjuste.Vazia())
        throw ECampoRecusado(QStringLiteral("A data do Ajuste é de preenchimento obrigatório."),
                             QStringLiteral("DTA_AJUSTE"));
}

QString DescricaoCampo(const QString& NomeCampo, QLatin1String CampoCodigo) {
    static const struct {
        const char* Campo;
        const char* Descricao;
    } kCampos[] = {
        {"COD_FCONTRIBUINTE", "Contribuinte"},     {"COD_FESTABELECIMENTO", "Estabelecimento"},
        {"DES_COMPLEMENTO", "Texto Complementar"}, {"VLR_AJUSTE", "Valor do Ajuste"},
        {"IDT_PROCESSO_REF", "Processo Ref."},     {"DTA_AJUSTE", "Competência"},
    };
    const QString n = NomeCampo.toUpper();
    if (n == CampoCodigo)
        return QStringLiteral("Cód. Ajuste");
    for (const auto& c : kCampos)
        if (n == QLatin1String(c.Campo))
            return QString::fromUtf8(c.Descricao);
    return QString();
}

QString SQLLista(const QString& Tabela, const QString& Contribuinte) {
    return QStringLiteral("select * from ") + Tabela +
           QStringLiteral(" c  where c.COD_FCONTRIBUINTE = ") +
           TConexaoServidor::Texto(Contribuinte) +
           FiltroLicenca(SessaoAjustes::LicencaLogada(), QStringLiteral("c"));
}

}  // namespace AjusteApuracao
