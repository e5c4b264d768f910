/*
 * Writes the fiscal enumeration tables out as lines of text. ListarTiposFiscais names the types in
 * four groups, and Listar walks their tables and appends to one shared list, so the lines follow
 * the order of the types here and then the order of the rows in each table. The types are named by
 * hand: a new enumeration appears in the result only once it is added to a group.
 */
#include "U_TiposFiscaisListagem.h"

#include "U_TiposFiscais.h"

namespace {

QString Campo(const char* Utf8) {
    return Utf8 == nullptr ? QString() : QString::fromUtf8(Utf8);
}

// The types are passed only as template arguments. The comma fold at the end calls the lambda once
// for each, from left to right, with the name and the rows of its table.
template <typename... Tipos>
void Listar(QStringList& Linhas) {
    const auto ListarTipo = [&Linhas](const char* Nome, std::span<const TItemTipoFiscal> Itens) {
        for (const TItemTipoFiscal& Item : Itens) {
            // An absent or empty text still takes its place between the tabs, so every line has
            // four fields: tseNenhum gives its type, its identifier, an empty field and "Nenhum".
            Linhas.append(QStringList{Campo(Nome), Campo(Item.Identificador), Campo(Item.Codigo),
                                      Campo(Item.Descricao)}
                              .join(QLatin1Char('\t')));
        }
    };
    (ListarTipo(TTabelaTipoFiscal<Tipos>::Nome, ItensTipoFiscal<Tipos>()), ...);
}

}  // namespace

QStringList ListarTiposFiscais() {
    QStringList Linhas;
    // Documents and operations.
    Listar<TTipoDoctoFiscal, TTipoDoctoFiscalItem, TTipoIndOper, TTipoIndicadorEmitente,
           TTipoPagamento, TTipoIndicaTipoFrete, TTipoIndicaTipoCTe, TTipoIndicaNatFrete,
           TTipoDoctoImportacao, TTipoIndMovtacaoFisicaItem, TTipoIndPeriodoApuracaoIPI,
           TTipoIndFatura, TTipoOrigemMercadoria, TTipoDesoneracaoICMS, TTipoIndicadorDOC,
           TTipoIndicadorOPEROUTRO, TTipoIndicadorOPERTELECOM, TTipoIndicadorImposto,
           TTipoPocessamentoFiscal>(Linhas);
    // ICMS/IPI bookkeeping, EFD files and general flags.
    Listar<TTipoApuracaoAjusteICMS, TTipoUtilizacaoAjusteICMS, TTipoOperacaoAjuste,
           TTipoObservacaoFiscal, TTipoMotivoInventario, TTipoIndicadorPerfil,
           TTipoIndicadorAtividadeFiscal, TTipoEscrituracao, TTipoSituacaoEspecial,
           TTipoStatusApuracao, TTipoLivroApuracao, TTipoSimNao, TTipoDado,
           TTipoApuracaoParametroContabil, TTipoImpressao>(Linhas);
    // PIS/COFINS regime, credits and adjustments.
    Listar<TTipoIncidenciaTributaria, TTipoApropriacaoCredito, TTipoContribuicaoApurada,
           TTipoRegimeCumulativo, TTipoIndicadorAtividade, TTipoNaturezaJuridica,
           TTipoAjusteContrib, TIndicadorModalidadeAjuste, TTipoIndicadorOperacao,
           TTipoIndicadorOrigemCredito, TTipoBlocoRefPis, TTipoIndicadorCredFiscal,
           TTipoIndicadorControleCred, TTipoIndicadorOrigCred>(Linhas);
    // PIS/COFINS fixed assets, withholdings, deductions and processes.
    Listar<TTipoIdentBemImobilizado, TTipoUtilBemImobilizado, TTipoIndNrParcela, TTipoRetidoFonte,
           TTipoIndNatRec, TTipoIndCondPessoaDec, TTipoIndicadorNaturezaDeducao,
           TTipoIndicadorOrigemDeducoesDiversas, TTipoIndicadorNaturezaEventoSucessao,
           TTipoIdentificadorProcesso, TTipoIdentNatAcaoJudicial, TTipoIdentNatAcaoAdministrativo,
           TTipoAplicProcRef, TTipoIndOrigProc>(Linhas);
    return Linhas;
}
