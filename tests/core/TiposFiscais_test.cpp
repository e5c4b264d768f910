/*
 * Checks the fiscal enumerations from both sides: the conversions between value, code and
 * description, and the lists that feed combos, datasets and a text listing. The conversions have
 * different enum types, so small wrappers turn them into functions on int that tables can hold and
 * loops can run. Unknown codes either raise an exception of a set kind and message or fall back to
 * a default value, depending on the enumeration. The dataset tests reuse one dataset for several
 * lists, because leftover rows and field widths are what they look for.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <functional>
#include <typeinfo>

#include "U_ClientDataSet.h"
#include "U_TiposFiscais.h"
#include "U_TiposFiscaisListagem.h"
#include "U_VorstalException.h"

using TF = TiposFiscais;

namespace {

// A list as one readable text, items separated by "|".
std::string Lista(const QStringList& Itens) {
    // Joining gives one string per comparison, so a failure prints the whole list and a wrong
    // order shows at once.
    return Itens.join(QLatin1Char('|')).toStdString();
}

// --- Reverse conversions -----------------------------------------------------

// Every enumeration whose code has a reverse conversion: code -> value -> code
// gives the value back, for every value.
struct TIdaVolta {
    const char* Tipo;
    // Number of values in the enumeration. The loop converts 0 up to this number minus one, so the
    // values must be numbered from zero without gaps.
    int Quantidade;
    // The enum type is hidden behind int here and in Valor, which lets one array hold all the
    // pairs.
    std::function<QString(int)> Codigo;
    std::function<int(const QString&)> Valor;
};

// E is deduced from both function pointers, so pairing the conversions of two different
// enumerations does not compile.
template <typename E>
TIdaVolta IdaVolta(const char* Tipo, QString (*ParaCodigo)(E), E (*ParaValor)(const QString&)) {
    // The count comes from the enumeration's own item list, so a value added there is tested
    // without touching the table.
    return {Tipo, int(ItensTipoFiscal<E>().size()),
            [ParaCodigo](int I) { return ParaCodigo(static_cast<E>(I)); },
            [ParaValor](const QString& T) { return int(ParaValor(T)); }};
}

TEST(TiposFiscais, CodigosDeTodasAsEnumeracoesVoltamAoValor) {
    // TTipoIdentificadorProcesso is not in the table because it does not return to its value: the
    // code of ipJudicial is "1 - Judicial", and that text reads back as ipAdministrativo.
    const TIdaVolta Casos[] = {
        IdaVolta("DoctoFiscal", TF::TipoDoctoFiscalToString, TF::StringToTipoDoctoFiscal),
        IdaVolta("DoctoFiscalItem", TF::TipoDoctoFiscalItemToString,
                 TF::StringToTipoDoctoFiscalItem),
        IdaVolta("IndOper", TF::TipoIndOperToString, TF::StringToTipoIndOper),
        IdaVolta("IndicadorEmitente", TF::TipoIndicadorEmitenteToString,
                 TF::StringToTipoIndicadorEmitente),
        IdaVolta("Pagamento", TF::TipoPagamentoToString, TF::StringToTipoPagamento),
        IdaVolta("IndicaTipoFrete", TF::TipoIndicaTipoFreteToString,
                 TF::StringToTipoIndicaTipoFrete),
        IdaVolta("IndicaTipoCte", TF::TipoIndicaTipoCteToString, TF::StringToTipoIndicaTipoCte),
        IdaVolta("IndicaNatFrete", TF::TipoIndicaNatFreteToString, TF::StringToTipoIndicaNatFrete),
        IdaVolta("DoctoImportacao", TF::TipoDoctoImportacaoToString,
                 TF::StringToTipoDoctoImportacao),
        IdaVolta("IndMovtacaoFisicaItem", TF::TipoIndMovtacaoFisicaItemToString,
                 TF::StringToTipoIndMovtacaoFisicaItem),
        IdaVolta("IndPeriodoApuracaoIPI", TF::TipoIndPeriodoApuracaoIPIToString,
                 TF::StringToTipoIndPeriodoApuracaoIPI),
        IdaVolta("IndicadorDOC", TF::TipoIndicadorDOCToString, TF::StringToTipoIndicadorDOC),
        IdaVolta("IndicadorOPEROUTRO", TF::TipoIndicadorOPEROUTROToString,
                 TF::StringToTipoIndicadorOPEROUTRO),
        IdaVolta("IndicadorOPERTELECOM", TF::TipoIndicadorOPERTELECOMToString,
                 TF::StringToTipoIndicadorOPERTELECOM),
        IdaVolta("IndicadorImposto", TF::TipoIndicadorImpostoToString,
                 TF::StringToTipoIndicadorImposto),
        IdaVolta("ProcessamentoFiscal", TF::TipoPocessamentoFicalToString,
                 TF::StringToTipoProcessamentoFiscal),
        IdaVolta("OperacaoAjuste", TF::TipoOperacaoAjusteToString, TF::StringToTipoOperacaoAjuste),
        IdaVolta("Escrituracao", TF::TipoEscrituracaoToString, TF::StringToTipoEscrituracao),
        IdaVolta("SituacaoEspecial", TF::TipoSituacaoEspecialToString,
                 TF::StringToTipoSituacaoEspecial),
        IdaVolta("StatusApuracao", TF::TipoStatusApuracaoToString, TF::StringToTipoStatusApuracao),
        IdaVolta("LivroApuracao", TF::TipoLivroApuracaoToString, TF::StringToTipoLivroApuracao),
        IdaVolta("SimNao", TF::TipoSimNaoToString, TF::StringToTipoSimNao),
        IdaVolta("Dado", TF::TipoDadoToString, TF::StringToTipoDado),
        IdaVolta("ApuracaoParametroContabil", TF::TipoApuracaoParametroContabilToString,
                 TF::StringToTipoApuracaoParametroContabil),
        IdaVolta("Impressao", TF::TipoImpressaoToString, TF::StringToTipoImpressao),
        IdaVolta("IncidenciaTributaria", TF::TipoIncidenciaTributariaToString,
                 TF::StringToTipoIncidenciaTributaria),
        IdaVolta("ApropriacaoCredito", TF::TipoApropriacaoCreditoToString,
                 TF::StringToTipoApropriacaoCredito),
        IdaVolta("ContribuicaoApurada", TF::TipoContribuicaoApuradaToString,
                 TF::StringToTipoContribuicaoApurada),
        IdaVolta("RegimeCumulativo", TF::TipoRegimeCumulativoToString,
                 TF::StringToTipoRegimeCumulativo),
        IdaVolta("AjusteContrib", TF::TipoAjusteContribToString, TF::StringToTipoAjusteContrib),
        IdaVolta("ModalidadeAjuste", TF::IndicadorModalidadeAjusteToString,
                 TF::StringToIndicadorModalidadeAjuste),
        IdaVolta("BlocoRefPis", TF::TipoBlocoRefPisToString, TF::StringToTipoBlocoRefPis),
        IdaVolta("IndicadorCredFiscal", TF::TipoIndicadorCredFiscalToString,
                 TF::StringToTipoIndicadorCredFiscal),
        IdaVolta("IndicadorControleCred", TF::TipoIndicadorControleCredToString,
                 TF::StringToTipoIndicadorControleCred),
        IdaVolta("IndicadorOrigCred", TF::TipoIndicadorOrigemCredToString,
                 TF::StringToTipoIndicadorOrigemCred),
        IdaVolta("NaturezaDeducao", TF::TipoIndicadorNaturezaDeducaoToString,
                 TF::StringToTipoIndicadorNaturezaDeducao),
        IdaVolta("OrigemDeducoesDiversas", TF::TipoIndicadorOrigemDeducoesDiversasToString,
                 TF::StringToTipoIndicadorOrigemDeducoesDiversas),
        IdaVolta("NaturezaEventoSucessao", TF::TipoIndicadorNaturezaEventoSucessaoToString,
                 TF::StringToTipoIndicadorNaturezaEventoSucessao),
        IdaVolta("NaturezaJudicial", TF::TipoIdentificadorNaturezaJudicialToString,
                 TF::StringToTipoIdentificadorNaturezaJudicial),
        IdaVolta("NaturezaAdministrativo", TF::TipoIdentificadorNaturezaAdministrativoToString,
                 TF::StringToTipoIdentificadorNaturezaAdministrativo),
    };
    for (const TIdaVolta& Caso : Casos) {
        // An empty item list would let the inner loop pass without checking anything. This ASSERT
        // ends the test, so the rows after it are not tried.
        ASSERT_GT(Caso.Quantidade, 0) << Caso.Tipo;
        for (int I = 0; I < Caso.Quantidade; ++I) {
            // The label and the number tell which enumeration and value failed, since the
            // comparison itself shows only integers.
            EXPECT_EQ(Caso.Valor(Caso.Codigo(I)), I) << Caso.Tipo << " " << I;
        }
    }
}

// Expected outcome of a conversion: a value, an exception that is exactly EVorstalException, or
// one that is exactly EVorstalAlert.
enum class TFalha { Nenhuma, Base, Alerta };

// One reverse conversion of one text: the value it gives, or the exception it raises.
struct TReverso {
    const char* Caso;
    // Holds the call without making it, so that the exception is raised inside the try of
    // VerificarReverso and not while the table is built.
    std::function<int()> Converter;
    TFalha Falha;
    int Valor;             // when no failure
    const char* Mensagem;  // when it fails
};

// Runs one row and compares either the value or the exception. An exception outside the
// EVorstalException family is not caught here and fails the test in the framework.
void VerificarReverso(const TReverso& R) {
    SCOPED_TRACE(R.Caso);
    try {
        const int Valor = R.Converter();
        // Coming this far means nothing was raised, so a row that expects a failure is reported
        // here.
        EXPECT_EQ(R.Falha, TFalha::Nenhuma) << "nenhuma exceção";
        EXPECT_EQ(Valor, R.Valor);
    } catch (const EVorstalException& E) {
        // Stops the checks of this row when no failure was expected, since the row then has no
        // message to compare. It returns from this function only, and the caller goes on with its
        // next row.
        ASSERT_NE(R.Falha, TFalha::Nenhuma) << E.Message.toStdString();
        // The handler also receives derived types, so the exact type is compared through typeid.
        // An alert in place of the base exception fails both this line and the next, and so does
        // the reverse.
        EXPECT_EQ(typeid(E) == typeid(EVorstalAlert), R.Falha == TFalha::Alerta);
        EXPECT_EQ(typeid(E) == typeid(EVorstalException), R.Falha == TFalha::Base);
        EXPECT_EQ(E.Message, QString::fromUtf8(R.Mensagem));
        // The second message must stay empty: the whole text belongs in the first.
        EXPECT_TRUE(E.Message2.isEmpty());
    }
}

// Binds a conversion to one text for the table. Only the pointer is captured, so the text must
// outlive the returned function; the string literals used here do.
template <typename F>
std::function<int()> Chamar(F Funcao, const char* Texto) {
    return [Funcao, Texto] { return int(Funcao(QString::fromUtf8(Texto))); };
}

TEST(TiposFiscais, ConversoesReversasDeTextosAnomalos) {
    // The same words serve the document type and the emitter conversions, so the message alone
    // does not tell which of them raised.
    const char* DoctoInvalido = "Tipo de Indicador Emitente Inválido.";
    const char* ProcInexistente = "[TTipoProcessamentoFiscal] O tipo Informado não existe.";
    const char* SituacaoInvalida = "Tipo de Situação Especial Inválida.";
    // Three behaviours are mixed here. Strict conversions raise and do not trim, so " 1" and "1 "
    // are both refused. Others fall back to a default: an unknown or empty status gives
    // tsaSemMovimentos, an unknown or empty book gives tlaFiscal. Status and book also accept a
    // code followed by its description, as in "A - Com Movimentos". Case matters in general, so a
    // lowercase s is tsnNao, but "nenhum" is accepted in mixed case.
    const TReverso Casos[] = {
        {"docto 4", Chamar(TF::StringToTipoDoctoFiscal, "4"), TFalha::Base, 0, DoctoInvalido},
        {"docto 5", Chamar(TF::StringToTipoDoctoFiscal, "5"), TFalha::Base, 0, DoctoInvalido},
        {"docto vazio", Chamar(TF::StringToTipoDoctoFiscal, ""), TFalha::Base, 0, DoctoInvalido},
        {"docto 6", Chamar(TF::StringToTipoDoctoFiscal, "6"), TFalha::Nenhuma, tdfNFCTe, ""},
        {"docto ' 1'", Chamar(TF::StringToTipoDoctoFiscal, " 1"), TFalha::Base, 0, DoctoInvalido},
        {"docto '1 '", Chamar(TF::StringToTipoDoctoFiscal, "1 "), TFalha::Base, 0, DoctoInvalido},
        {"item 2", Chamar(TF::StringToTipoDoctoFiscalItem, "2"), TFalha::Base, 0,
         "Tipo de Documento Fiscal Item Inválido."},
        {"frete 9", Chamar(TF::StringToTipoIndicaNatFrete, "9"), TFalha::Nenhuma, tinfOutros, ""},
        {"ZQ12", Chamar(TF::StringToTipoProcessamentoFiscal, "ZQ12"), TFalha::Alerta, 0,
         ProcInexistente},
        {"zq00", Chamar(TF::StringToTipoProcessamentoFiscal, "zq00"), TFalha::Alerta, 0,
         ProcInexistente},
        {"0401", Chamar(TF::StringToTipoProcessamentoFiscal, "0401"), TFalha::Nenhuma, tpfZQ0401,
         ""},
        {"escrituracao 2", Chamar(TF::StringToTipoEscrituracao, "2"), TFalha::Alerta, 0,
         "Tipo de Escrituração Inválida."},
        {"situacao nenhum", Chamar(TF::StringToTipoSituacaoEspecial, "nenhum"), TFalha::Nenhuma,
         tseNenhum, ""},
        {"situacao NeNhUm", Chamar(TF::StringToTipoSituacaoEspecial, "NeNhUm"), TFalha::Nenhuma,
         tseNenhum, ""},
        {"situacao vazia", Chamar(TF::StringToTipoSituacaoEspecial, ""), TFalha::Nenhuma, tseNenhum,
         ""},
        {"situacao 4", Chamar(TF::StringToTipoSituacaoEspecial, "4"), TFalha::Nenhuma,
         tseEncerramento, ""},
        {"situacao 5", Chamar(TF::StringToTipoSituacaoEspecial, "5"), TFalha::Alerta, 0,
         SituacaoInvalida},
        {"situacao ' nenhum'", Chamar(TF::StringToTipoSituacaoEspecial, " nenhum"), TFalha::Alerta,
         0, SituacaoInvalida},
        {"status I", Chamar(TF::StringToTipoStatusApuracao, "I"), TFalha::Nenhuma, tsaSaldoAbertura,
         ""},
        {"status A - ...", Chamar(TF::StringToTipoStatusApuracao, "A - Com Movimentos"),
         TFalha::Nenhuma, tsaComMovimentos, ""},
        {"status Z", Chamar(TF::StringToTipoStatusApuracao, "Z"), TFalha::Nenhuma, tsaSemMovimentos,
         ""},
        {"status vazio", Chamar(TF::StringToTipoStatusApuracao, ""), TFalha::Nenhuma,
         tsaSemMovimentos, ""},
        {"livro C - ...", Chamar(TF::StringToTipoLivroApuracao, "C - Contribuições"),
         TFalha::Nenhuma, tlaContribuicoes, ""},
        {"livro c", Chamar(TF::StringToTipoLivroApuracao, "c"), TFalha::Nenhuma, tlaFiscal, ""},
        {"livro vazio", Chamar(TF::StringToTipoLivroApuracao, ""), TFalha::Nenhuma, tlaFiscal, ""},
        {"sim/nao s", Chamar(TF::StringToTipoSimNao, "s"), TFalha::Nenhuma, tsnNao, ""},
        {"processo 1", Chamar(TF::StringToTipoIdentificadorProcesso, "1"), TFalha::Nenhuma,
         ipJudicial, ""},
        {"processo 1 - Judicial", Chamar(TF::StringToTipoIdentificadorProcesso, "1 - Judicial"),
         TFalha::Nenhuma, ipAdministrativo, ""},
        {"controle 05", Chamar(TF::StringToTipoIndicadorControleCred, "05"), TFalha::Nenhuma,
         tccOutros, ""},
        {"controle 1", Chamar(TF::StringToTipoIndicadorControleCred, "1"), TFalha::Nenhuma,
         tccOutros, ""},
        {"sucessao 02", Chamar(TF::StringToTipoIndicadorNaturezaEventoSucessao, "02"),
         TFalha::Nenhuma, tinesFusao, ""},
        {"sucessao X", Chamar(TF::StringToTipoIndicadorNaturezaEventoSucessao, "X"),
         TFalha::Nenhuma, tinesOutros, ""},
        {"importacao X", Chamar(TF::StringToTipoDoctoImportacao, "X"), TFalha::Nenhuma, tdiCompleta,
         ""},
        {"bloco a111", Chamar(TF::StringToTipoBlocoRefPis, "a111"), TFalha::Base, 0,
         "Tipo de Bloco Proc. Ref. PIS Inválido."},
    };
    for (const TReverso& Caso : Casos) {
        // A fatal check inside the call ends just that row, so the remaining rows still run.
        VerificarReverso(Caso);
    }
}

// Every reverse conversion that raises: the kind and message it raises for an
// unknown code, the empty text included.
TEST(TiposFiscais, CodigosDesconhecidosLevantamAExcecaoDoTipo) {
    struct TCaso {
        // Takes the text as an argument, unlike the bound calls of the previous test, because each
        // row is tried with several texts.
        std::function<int(const QString&)> Converter;
        TFalha Falha;
        const char* Mensagem;
    };
    // A generic lambda, so one wrapper serves conversions that return different enum types.
    const auto F = [](auto Funcao) {
        return [Funcao](const QString& T) { return int(Funcao(T)); };
    };
    // StringToTipoSituacaoEspecial also raises for unknown codes but has no row: it reads the
    // empty text as tseNenhum, and the loop below tries the empty text on each row.
    const TCaso Casos[] = {
        {F(TF::StringToTipoDoctoFiscal), TFalha::Base, "Tipo de Indicador Emitente Inválido."},
        {F(TF::StringToTipoDoctoFiscalItem), TFalha::Base,
         "Tipo de Documento Fiscal Item Inválido."},
        {F(TF::StringToTipoIndOper), TFalha::Base, "Tipo de Indicador de Operação Inválido."},
        {F(TF::StringToTipoIndicadorEmitente), TFalha::Base,
         "Tipo de Indicador Emitente Inválido."},
        {F(TF::StringToTipoPagamento), TFalha::Base, "Tipo de Pagamento Inválido."},
        {F(TF::StringToTipoIndicaTipoFrete), TFalha::Base,
         "Tipo de Indicador Emitente de Tipo de Frete Inválido."},
        {F(TF::StringToTipoIndicaTipoCte), TFalha::Base, "Tipo de Indicador de CT-e Inválido."},
        {F(TF::StringToTipoIndicaNatFrete), TFalha::Base,
         "Indicador da Natureza do Frete Contratado Inválido."},
        {F(TF::StringToTipoProcessamentoFiscal), TFalha::Alerta,
         "[TTipoProcessamentoFiscal] O tipo Informado não existe."},
        {F(TF::StringToTipoEscrituracao), TFalha::Alerta, "Tipo de Escrituração Inválida."},
        {F(TF::StringToTipoImpressao), TFalha::Base, "Indicador de Tipo de Impressão Inválido."},
        {F(TF::StringToTipoIncidenciaTributaria), TFalha::Base,
         "Tipo de Incidência Tributária Inválida."},
        {F(TF::StringToTipoApropriacaoCredito), TFalha::Base,
         "Tipo de Apropriação de Crédito Inválida."},
        {F(TF::StringToTipoContribuicaoApurada), TFalha::Base,
         "Tipo de Contribuição Apurada Inválida."},
        {F(TF::StringToTipoRegimeCumulativo), TFalha::Base, "Tipo de Regime Cumulativo Inválido."},
        {F(TF::StringToTipoBlocoRefPis), TFalha::Base, "Tipo de Bloco Proc. Ref. PIS Inválido."},
        {F(TF::StringToTipoIdentificadorNaturezaJudicial), TFalha::Base,
         "Tipo de Indicador de Nat. Jud. Inválido."},
        {F(TF::StringToTipoIdentificadorNaturezaAdministrativo), TFalha::Base,
         "Tipo de Indicador de Nat. Adm. Inválido."},
    };
    for (const TCaso& Caso : Casos) {
        // Empty, numeric and alphabetic texts, none of them a code in these enumerations.
        for (const char* Texto : {"", "77", "X"}) {
            // The message doubles as the trace label, and the 0 is a filler that is not compared
            // when the conversion raises. Capturing Caso by reference is enough because the
            // function is used up within this call.
            VerificarReverso({Caso.Mensagem, [&Caso, Texto] { return Caso.Converter(Texto); },
                              Caso.Falha, 0, Caso.Mensagem});
        }
    }
}

TEST(TiposFiscais, CodigoEDescricaoDosValoresSingulares) {
    EXPECT_EQ(TF::TipoDoctoFiscalToString(tdfNFCTe), "6");
    EXPECT_EQ(TF::TipoDoctoFiscalItemToDescricao(tdfiServico), "1 - Serviço");
    // The code is empty, and the empty text reads back as tseNenhum, which closes the round trip
    // for this value.
    EXPECT_EQ(TF::TipoSituacaoEspecialToString(tseNenhum), "");
    EXPECT_EQ(TF::TipoIdentificadorProcessoToString(ipJudicial), "1 - Judicial");
    // The trailing spaces are part of the description and the comparison is exact, so trimming
    // them would fail here.
    EXPECT_EQ(TF::TipoIndicadorNaturezaEventoSucessaoToDescricao(tinesFusao),
              QString::fromUtf8("02 - Fusão       "));
    EXPECT_EQ(TF::TipoDesoneracaoICMSToDescricao(tdiOlimpiadas2016),
              QString::fromUtf8("16 - limpíadas Rio 2016 (NT 2015.002)"));
    // The book and the period status read their own descriptions back.
    EXPECT_EQ(TF::StringToTipoLivroApuracao(TF::TipoLivroApuracaoToDescricao(tlaContribuicoes)),
              tlaContribuicoes);
    EXPECT_EQ(TF::StringToTipoStatusApuracao(TF::TipoStatusApuracaoToDescricao(tsaReaberto)),
              tsaReaberto);
}

TEST(TiposFiscais, ConjuntosDeOperacoesEDocumentos) {
    TTipoIndicadorDOCSet Docs{tidNFEnergia, tidNFGas};
    EXPECT_TRUE(Docs.contains(tidNFGas));
    EXPECT_FALSE(Docs.contains(tidNFAgua));
    // remove returns the set, so the calls can be chained: energy and gas become energy alone,
    // then energy and freight.
    Docs.remove(tidNFGas).insert(tidNFFrete);
    // The members are listed in another order than they were added, so equality must depend on
    // membership alone.
    EXPECT_EQ(Docs, (TTipoIndicadorDOCSet{tidNFFrete, tidNFEnergia}));
    const TTipoIndOperSet Operacoes{tdfNFSaida};
    EXPECT_FALSE(Operacoes.contains(tdfNFEntrada));
    EXPECT_TRUE(TTipoIndOperSet{}.isEmpty());
}

// --- Combos --------------------------------------------------------------------

TEST(TiposFiscais, CombosDaoTextosEValoresNaOrdemDeDeclaracao) {
    // Both lists start with old content, and with different lengths, to show that filling them
    // replaces what was there instead of adding to it.
    QStringList Combo{"velho"}, Valores{"antigo", "outro"};
    TF::MontarComboTipoIndNrParcela(Combo, Valores);
    // The order is that of the declaration, not of the number: 5 comes second. A combo finds the
    // code by position, so both lists must keep the same order.
    EXPECT_EQ(Lista(Valores), "1|5|2|3|4|9");
    EXPECT_EQ(Combo.size(), 6);
    EXPECT_EQ(Combo[1], "5 - 6 Meses (Embalagens de bebidas frias)");

    // The lists filled by the previous call are passed on as they are, which repeats the
    // replacement check with real content.
    TF::MontarComboTipoOrigemCredito(Combo, Valores);
    EXPECT_EQ(Lista(Valores), "0|1|2|3|4|5|6|7|8");
    EXPECT_EQ(Combo.first(),
              QString::fromUtf8("0 – Nacional, exceto as indicadas nos códigos 3 a 5"));

    TF::MontarComboTipoDoctoFiscalItem(Combo, Valores);
    EXPECT_EQ(Lista(Combo), "1 - Serviço|2 - Mercadorias");
    // The number shown is not the code: "1 - Serviço" stands for code 0 and "2 - Mercadorias" for
    // code 1. The code has to be taken from this list, not read from the text.
    EXPECT_EQ(Lista(Valores), "0|1");
}

TEST(TiposFiscais, ComboBlocoRefPisMostraOsVintePrimeirosCodigos) {
    QStringList Combo, Valores;
    TF::MontarComboBlocoRefPis(Combo, Valores);
    // Fatal because first and last below need a list that is not empty.
    ASSERT_EQ(Valores.size(), 20);
    // This combo shows the bare codes, so texts and values are the same list.
    EXPECT_EQ(Combo, Valores);
    EXPECT_EQ(Valores.first(), "A111");
    EXPECT_EQ(Valores.last(), "F211");
}

// --- Datasets ------------------------------------------------------------------

// The values of a column, top to bottom, as one text.
std::string Coluna(TClientDataSet& DataSet, const char* Campo) {
    QStringList Valores;
    for (DataSet.First(); !DataSet.Eof(); DataSet.Next()) {
        Valores.append(DataSet.FieldByName(Campo)->AsString());
    }
    return Lista(Valores);
}

// Expects an alert with exactly this message and an empty second one. Another kind of exception
// passes through and fails the test. The missing exception is recorded without ending the test, so
// later checks still run.
void EsperarAlerta(const std::function<void()>& Chamada, const char* Mensagem) {
    try {
        Chamada();
        ADD_FAILURE() << "nenhuma exceção";
    } catch (const EVorstalAlert& E) {
        EXPECT_EQ(E.Message, QString::fromUtf8(Mensagem));
        EXPECT_TRUE(E.Message2.isEmpty());
    }
}

TEST(TiposFiscais, DataSetFechadoRecebeOsDoisCamposEAsLinhas) {
    // Neither fields nor rows are defined, so the call has to create the structure and open the
    // dataset by itself.
    TClientDataSet DataSet;
    TF::MontarDataSetTipoDesoneracaoICMS(&DataSet);
    ASSERT_TRUE(DataSet.Active());
    ASSERT_EQ(DataSet.FieldCount(), 2);
    const TField* Chave = DataSet.FieldByName("CHAVE_COMBO");
    const TField* Descricao = DataSet.FieldByName("DESC_COMBO");
    EXPECT_EQ(Chave->DataType(), ftString);
    // Two characters are enough for the longest key of this list, 16.
    EXPECT_EQ(Chave->Size(), 2);
    EXPECT_TRUE(Chave->Required());
    EXPECT_EQ(Descricao->Size(), 255);
    EXPECT_TRUE(Descricao->Required());
    // Left on its last row.
    EXPECT_EQ(DataSet.RecordCount(), 11);
    // Row numbers count from one, so 11 of 11 is the last row. This and the two values below are
    // read before Coluna moves the cursor.
    EXPECT_EQ(DataSet.RecNo(), 11);
    EXPECT_EQ(Chave->AsString(), "16");
    EXPECT_EQ(Descricao->AsString(), QString::fromUtf8("16 - limpíadas Rio 2016 (NT 2015.002)"));
    // Eleven keys with gaps: there is no 2, and 16 follows 11. The key is the code, not the
    // position.
    EXPECT_EQ(Coluna(DataSet, "CHAVE_COMBO"), "1|3|4|5|6|7|8|9|10|11|16");
}

TEST(TiposFiscais, DataSetReusadoGuardaSoAListaSeguinteSemCortarCodigos) {
    TClientDataSet DataSet;
    TF::MontarDataSetTipoDado(&DataSet);
    // Filled over the rows of the previous list, which must be gone: the columns then show S and N
    // alone.
    TF::MontarDataSetTipoSimNao(&DataSet);
    EXPECT_EQ(Coluna(DataSet, "CHAVE_COMBO"), "S|N");
    EXPECT_EQ(Coluna(DataSet, "DESC_COMBO"), "Sim|Não");

    // Fields wide enough are kept as they are.
    TF::MontarDataSetTipoAtividade(&DataSet);
    // This list makes a key of one character when it creates the fields itself, as Estreito shows
    // next. Here the wider field from the earlier lists stays.
    EXPECT_EQ(DataSet.FieldByName("CHAVE_COMBO")->Size(), 2);

    // A one-character key left by an earlier list is widened instead of cutting "00".
    TClientDataSet Estreito;
    TF::MontarDataSetTipoAtividade(&Estreito);
    // The starting point of the widening check: if the field were already two wide, the lines
    // below would prove nothing.
    ASSERT_EQ(Estreito.FieldByName("CHAVE_COMBO")->Size(), 1);
    TF::MontarDataSetNaturezaJuridica(&Estreito);
    // With the field still one character wide, these keys could not be held whole.
    EXPECT_EQ(Coluna(Estreito, "CHAVE_COMBO"), "00|01|02");
    EXPECT_EQ(Estreito.FieldByName("CHAVE_COMBO")->Size(), 2);

    // So is a 100-character description under a list of 255.
    TF::MontarDataSetIndicadorOperacao(&Estreito);
    EXPECT_EQ(Estreito.FieldByName("DESC_COMBO")->Size(), 255);
    // Filling leaves the cursor on the last row, and the description compared below belongs to the
    // first value.
    Estreito.First();
    // The whole description is compared, so a cut at the earlier width of 100 would show.
    EXPECT_EQ(Estreito.FieldByName("DESC_COMBO")->AsString().toStdString(),
              TF::IndicadorOperacaoToDescricao(tioOperacao0).toStdString());
}

TEST(TiposFiscais, DataSetIncidenciaTributariaEInclusao) {
    TClientDataSet DataSet;
    TF::MontarDataSetIncidenciaTributaria(&DataSet);
    EXPECT_EQ(Coluna(DataSet, "CHAVE_COMBO"), "1|2|3|4");
    // The inclusion list has no key 4. Reusing the dataset also proves that the row with key 4
    // from the full list was removed.
    TF::MontarDataSetIncidenciaTributariaInclusao(&DataSet);
    EXPECT_EQ(Coluna(DataSet, "CHAVE_COMBO"), "1|2|3");
}

TEST(TiposFiscais, DataSetSemEstruturaOuNaoInformado) {
    // The two alerts differ by a space before the exclamation mark, and the comparison is exact,
    // so each method keeps its own wording.
    EsperarAlerta([] { TF::MontarDataSetTipoIndOper(nullptr); },
                  "Atenção Desenvolvedor: Dataset não informado!");
    EsperarAlerta([] { TF::MontarDataSetTipoApuracaoParametroContabil(nullptr); },
                  "Atenção Desenvolvedor: Dataset não informado !");

    // Open with DESC_COMBO but no CHAVE_COMBO: the structure alert, rows untouched.
    TClientDataSet SoDescricao;
    // Built by hand with one of the two fields and a posted row, so that a call which cleared the
    // rows before checking the structure would be noticed.
    SoDescricao.FieldDefs().Add("DESC_COMBO", ftString, 100);
    SoDescricao.CreateDataSet();
    SoDescricao.Append();
    SoDescricao.FieldByName("DESC_COMBO")->SetAsString("mantida");
    SoDescricao.Post();
    EsperarAlerta([&] { TF::MontarDataSetTipoSimNao(&SoDescricao); },
                  "Atenção Desenvolvedor: Dataset sem estrutura de campos "
                  "[CHAVE_COMBO,DESC_COMBO]!");
    EXPECT_EQ(Coluna(SoDescricao, "DESC_COMBO"), "mantida");

    // Open with CHAVE_COMBO but no DESC_COMBO: the dataset's field error, before any row changes.
    TClientDataSet SoChave;
    SoChave.FieldDefs().Add("CHAVE_COMBO", ftString, 2);
    SoChave.CreateDataSet();
    SoChave.Append();
    SoChave.FieldByName("CHAVE_COMBO")->SetAsString("ZZ");
    SoChave.Post();
    // With the key field present the structure alert does not apply, and the error comes from
    // looking up the missing field.
    EXPECT_THROW(TF::MontarDataSetTipoSimNao(&SoChave), EVorstalError);
    EXPECT_EQ(Coluna(SoChave, "CHAVE_COMBO"), "ZZ");
}

// --- Listing -------------------------------------------------------------------

TEST(TiposFiscais, ListagemTrazTipoIdentificadorCodigoEDescricao) {
    // Each line holds four parts separated by tabs: type, identifier, code and description. An
    // empty part keeps its tab, so the columns stay in place.
    const QStringList Linhas = ListarTiposFiscais();
    EXPECT_EQ(Linhas.first(),
              QString::fromUtf8(
                  "TTipoDoctoFiscal\ttdfNFServicoContratado\t0\t0 - NF Serviço Contratado"));
    // First and last line together fix where the listing begins and ends.
    EXPECT_EQ(Linhas.last(), "TTipoIndOrigProc\ttiopOutros\t9\t9 - Outros");
    // Lines with unusual parts: tseNenhum has an empty code, tpfZQ0401 and tbrp1809 have no
    // description, and ipJudicial leaves the code column empty although its conversion returns "1
    // - Judicial".
    for (const char* Linha :
         {"TTipoSituacaoEspecial\ttseNenhum\t\tNenhum",
          "TTipoPocessamentoFiscal\ttpfZQ0401\t0401\t", "TTipoBlocoRefPis\ttbrp1809\t1809\t",
          "TTipoIdentificadorProcesso\tipJudicial\t\t1 - Judicial",
          "TTipoIndicadorNaturezaEventoSucessao\ttinesFusao\t02\t02 - Fusão       "}) {
        // Compares whole lines, so the trailing spaces of the merger description count too.
        EXPECT_TRUE(Linhas.contains(QString::fromUtf8(Linha))) << Linha;
    }
    // Record type 0401 sits between ZQ04 and ZQ05.
    const qsizetype I = Linhas.indexOf("TTipoPocessamentoFiscal\ttpfZQ0401\t0401\t");
    // The tabs on both sides make the match cover the entire code column, so a longer code or a
    // description containing ZQ04 would not pass.
    EXPECT_TRUE(Linhas[I - 1].contains("\tZQ04\t") && Linhas[I + 1].contains("\tZQ05\t"));
}

}  // namespace
