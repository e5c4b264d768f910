/*
 * Writes the body of an EFD file by running one writer per block in a fixed order. Processar picks
 * the sequence for the file kind, and each sequence calls GerarBloco for a block with a registered
 * writer or GerarBlocoSemDados for one with just its two records. Both end in Executar, which
 * hands the run's state to the writer and starts it. The writers are found in a table copied at
 * construction, so a registration made later does not reach an existing object.
 */
#include "U_BlocoSPEDPrincipal.h"

#include <utility>

#include "U_BlocoSPED0000.h"
#include "U_BlocoSPED1000.h"
#include "U_BlocoSPED9000.h"
#include "U_BlocoSPEDA000.h"
#include "U_BlocoSPEDC000.h"
#include "U_BlocoSPEDD000.h"
#include "U_BlocoSPEDE000.h"
#include "U_BlocoSPEDF000.h"
#include "U_BlocoSPEDG000.h"
#include "U_BlocoSPEDH000.h"
#include "U_BlocoSPEDM000.h"
#include "U_BlocoSPEDSemDados.h"
#include "U_ClientDataSet.h"

namespace RegistroBlocosSPED {

namespace {

template <class T>
TFabrica FabricaDe() {
    // The writer is made without a QObject parent, which leaves the returned pointer as its only
    // owner. T needs a constructor that accepts the connection alone.
    return [](TConexaoServidor* c) { return std::unique_ptr<TBlocoSPEDEscrita>(new T(c)); };
}

QHash<QChar, TFabrica>& Tabela() {
    static QHash<QChar, TFabrica> tabela = {
        {QLatin1Char('0'), FabricaDe<TBlocoSPED0000>()},
        {QLatin1Char('A'), FabricaDe<TBlocoSPEDA000>()},
        {QLatin1Char('C'), FabricaDe<TBlocoSPEDC000>()},
        {QLatin1Char('D'), FabricaDe<TBlocoSPEDD000>()},
        {QLatin1Char('E'), FabricaDe<TBlocoSPEDE000>()},
        {QLatin1Char('F'), FabricaDe<TBlocoSPEDF000>()},
        {QLatin1Char('G'), FabricaDe<TBlocoSPEDG000>()},
        {QLatin1Char('H'), FabricaDe<TBlocoSPEDH000>()},
        {QLatin1Char('K'), FabricaDe<TBlocoSPEDK000>()},
        {QLatin1Char('M'), FabricaDe<TBlocoSPEDM000>()},
        {QLatin1Char('1'), FabricaDe<TBlocoSPED1000>()},
        {QLatin1Char('9'), FabricaDe<TBlocoSPED9000>()},
    };
    return tabela;
}

}  // namespace

void Registrar(QChar Bloco, TFabrica Fabrica) {
    // An existing writer for the same letter is replaced, the built-in ones included.
    if (Fabrica)
        Tabela().insert(Bloco, std::move(Fabrica));
    else
        Tabela().remove(Bloco);
}

QHash<QChar, TFabrica> Fabricas() {
    // Returned by value: changing the result leaves the registry as it is.
    return Tabela();
}

}  // namespace RegistroBlocosSPED

TBlocoSPEDPrincipal::TBlocoSPEDPrincipal(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TBlocoSPEDEscrita(ConexaoServidor, parent),
      Fabricas(RegistroBlocosSPED::Fabricas()),
      FEstabelecimento(std::make_unique<TClientDataSet>()) {
    // A plain alias of the dataset owned by FEstabelecimento, valid while this object lives.
    // Executar hands it on to the writers that work by establishment.
    cdsEstabelecimento = FEstabelecimento.get();
}

// Defined here because the header only declares TClientDataSet, and destroying the owning pointer
// needs the complete type.
TBlocoSPEDPrincipal::~TBlocoSPEDPrincipal() = default;

void TBlocoSPEDPrincipal::Processar() {
    TBlocoSPED::Processar();
    // A record's missing-column note once per file, not once per establishment or parent row.
    TLayoutBase::TEscopoAvisos avisos;
    switch (TipoProcessamentoSPED) {
        case tpsPisCofins:
            GerarArquivoContribuicoes();
            break;
        case tpsIcmsIpi:
            GerarArquivoFiscal();
            break;
        case tpsContimatic:
            GerarArquivoIntegracaoFiscal();
            break;
        default:
            break;
    }
}

void TBlocoSPEDPrincipal::GerarArquivoContribuicoes() {
    // A cumulative taxpayer gets real A and C blocks only under the detailed accrual regime; any
    // other incidence gets them regardless of IndRegimeCumulativo. Block D asks for more: this
    // condition and an incidence that has non-cumulative records.
    const bool acd = IndIncidenciaTributaria != titCumulativo ||
                     IndRegimeCumulativo == titRegimeCompetenciaDetalhado;
    const bool d = acd && RegistrosNaoCumulativos(IndIncidenciaTributaria);
    GerarBloco(QLatin1Char('0'), QStringLiteral("Bloco 0"), 10);
    if (acd) {
        GerarBloco(QLatin1Char('A'), QStringLiteral("Bloco A"), 20);
        GerarBloco(QLatin1Char('C'), QStringLiteral("Bloco C"), 30);
        if (d)
            GerarBloco(QLatin1Char('D'), QStringLiteral("Bloco D"), 40);
        else
            GerarBlocoSemDados(QLatin1Char('D'));
    } else {
        // The blocks without data report no percentage themselves, so progress jumps to the value
        // block D would have set, and block F goes on from there to 50.
        AtualizarPercentualProcessamento(40);
        GerarBlocoSemDados(QLatin1Char('A'));
        GerarBlocoSemDados(QLatin1Char('C'));
        GerarBlocoSemDados(QLatin1Char('D'));
    }
    GerarBloco(QLatin1Char('F'), QStringLiteral("Bloco F"), 50);
    // Blocks I (financial institutions) and P (payroll-based contribution): nothing of theirs
    // is kept, and every file holds their two records.
    GerarBlocoSemDados(QLatin1Char('I'));
    GerarBloco(QLatin1Char('M'), QStringLiteral("Bloco M"), 60);
    GerarBlocoSemDados(QLatin1Char('P'));
    GerarBloco(QLatin1Char('1'), QStringLiteral("Bloco 1"), 70);
    // Last because it reports the record counts that the earlier blocks add as they run. A block
    // placed after it would be missing from those totals.
    GerarBloco(QLatin1Char('9'), QStringLiteral("Bloco 9"), 90);
    AtualizarPercentualProcessamento(100);
}

void TBlocoSPEDPrincipal::GerarArquivoFiscal() {
    GerarBloco(QLatin1Char('0'), QStringLiteral("Bloco 0"), 5);
    // Block B (the ISS of the Federal District): every file from layout 013 on holds its two
    // records; nothing of it is kept.
    if (NumeroVersao(Versao) >= 13)
        GerarBlocoSemDados(QLatin1Char('B'));
    GerarBloco(QLatin1Char('C'), QStringLiteral("Bloco C"), 20);
    GerarBloco(QLatin1Char('D'), QStringLiteral("Bloco D"), 40);
    GerarBloco(QLatin1Char('E'), QStringLiteral("Bloco E"), 50);
    GerarBloco(QLatin1Char('G'), QStringLiteral("Bloco G"), 60);
    GerarBloco(QLatin1Char('H'), QStringLiteral("Bloco H"), 70);
    GerarBloco(QLatin1Char('K'), QStringLiteral("Bloco K"), 70);
    GerarBloco(QLatin1Char('1'), QStringLiteral("Bloco 1"), 80);
    GerarBloco(QLatin1Char('9'), QStringLiteral("Bloco 9"), 90);
    AtualizarPercentualProcessamento(100);
}

void TBlocoSPEDPrincipal::GerarArquivoIntegracaoFiscal() {
    // Letters left out of this sequence get no lines at all, not even an opening and closing pair.
    GerarBloco(QLatin1Char('0'), QStringLiteral("Bloco 0"), 20);
    GerarBloco(QLatin1Char('C'), QStringLiteral("Bloco C"), 40);
    GerarBloco(QLatin1Char('1'), QStringLiteral("Bloco 1"), 60);
    GerarBloco(QLatin1Char('9'), QStringLiteral("Bloco 9"), 90);
    AtualizarPercentualProcessamento(100);
}

void TBlocoSPEDPrincipal::GerarBloco(QChar Bloco, const QString& Passo, int Percentual) {
    // Progress is reported before the lookup, so it advances even when the block has no writer.
    AtualizarPontoProcessamento(Passo);
    AtualizarPercentualProcessamento(Percentual);
    const auto f = Fabricas.constFind(Bloco);
    // Fabricas is public and may hold an empty function, which would throw when called, so that
    // case is treated like a missing letter.
    if (f == Fabricas.constEnd() || !*f)
        return;
    // The writer lives for this one block and is destroyed on return.
    std::unique_ptr<TBlocoSPEDEscrita> escritor = (*f)(FConexaoServidor);
    if (escritor)
        Executar(*escritor, Bloco);
}

void TBlocoSPEDPrincipal::GerarBlocoSemDados(QChar Bloco) {
    TBlocoSPEDSemDados escritor(Bloco, FConexaoServidor);
    Executar(escritor, Bloco);
}

void TBlocoSPEDPrincipal::Executar(TBlocoSPEDEscrita& Escritor, QChar Bloco) {
    // All state has to be set before Processar runs at the end. A parameter added to the base
    // class must be added here as well, or the writers would run with their own initial value and
    // not the one set for the file.
    Escritor.Saida = Saida;
    Escritor.Arquivo = Arquivo;
    Escritor.Lista9900 = Lista9900;
    Escritor.CodContribuinte = CodContribuinte;
    Escritor.CodEstabelecimento = CodEstabelecimento;
    Escritor.Perfil = Perfil;
    Escritor.TipoProcessamentoSPED = TipoProcessamentoSPED;
    Escritor.Versao = Versao;
    Escritor.DataInicial = DataInicial;
    Escritor.DataFinal = DataFinal;
    Escritor.DtaInventario = DtaInventario;
    Escritor.MotivoInventario = MotivoInventario;
    Escritor.TipoEscrituracao = TipoEscrituracao;
    Escritor.TipoSituacaoEspecial = TipoSituacaoEspecial;
    Escritor.NumReciboAnterior = NumReciboAnterior;
    Escritor.IndIncidenciaTributaria = IndIncidenciaTributaria;
    Escritor.IndApropriacaoCreditos = IndApropriacaoCreditos;
    Escritor.IndTipoContribuicaoApurada = IndTipoContribuicaoApurada;
    Escritor.IndRegimeCumulativo = IndRegimeCumulativo;
    Escritor.GeraECF = GeraECF;
    Escritor.GeraSomenteECF = GeraSomenteECF;
    Escritor.GeraInfExtemporanea = GeraInfExtemporanea;
    Escritor.GerarSPEDSemMovimento = GerarSPEDSemMovimento;
    Escritor.PontoProcessamento = PontoProcessamento;
    Escritor.PercProcessamento = PercProcessamento;
    // Only block 0 is given the accountant's code.
    if (Bloco == QLatin1Char('0'))
        Escritor.CodContabilista = CodContabilista;
    // Blocks outside this list, M and 1 among them, run without the establishment dataset. The
    // writers borrow it; it stays owned by this object.
    static const QString comEstabelecimento = QStringLiteral("ACDEFGHK");
    if (comEstabelecimento.contains(Bloco))
        Escritor.cdsEstabelecimento = cdsEstabelecimento;
    Escritor.Processar();
}
