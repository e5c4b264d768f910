/*
 * Merges two pipe-delimited text files into a third: the first supplies everything except its
 * blocks K and 9, the second supplies block K and those 0150, 0190 and 0200 lines the first lacks,
 * and block 9 is counted anew. Processar runs the steps in a fixed order, since reading the first
 * file leaves the known keys and insertion places the second needs. Rows stay in reading order in
 * fDataSetMERGE, with fSequencias and fRegistroDaLinha parallel to them; sequence numbers decide
 * the output order. Steps end quietly once fPararProcessamento is set, and exceptions end up as
 * text in fStatusProcessamento.
 */
#include "U_MergeSPEDBLOCOK.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringDecoder>
#include <algorithm>
#include <numeric>

#include "U_ClientDataSet.h"
#include "U_ErroServidor.h"
#include "U_Field.h"
#include "U_FuncoesBasicas.h"
#include "U_VorstalException.h"
#include "U_Win1252.h"

namespace {

const QString kMergeOrigemSped = QStringLiteral("SPED");
const QString kMergeOrigemBlocoK = QStringLiteral("BLOCOK");

// Columns of the merge dataset, in their order.
enum TColunaLinhaMerge {
    cmIdx,
    cmIdxFile,
    cmIdBloco,
    cmOrigem,
    cmConteudo,
    cmChave,
    cmComplemento,
};

// Columns of the status dataset, in their order.
enum TColunaStatusMerge { csIdx, csIdBloco, csSped, csBlocoK, csNovo };

// The starts of the three bands of output sequence numbers.
constexpr qint64 kInicioAntesBlocoK = 1;
// Numbers are incremented before use, so lines ahead of block K get 2 to 10000000, block K starts
// at 10000001 and the blocks after it at 100000001. A band that outgrew its width would mix its
// lines with the next one's.
constexpr qint64 kInicioBlocoK = 10000000;
constexpr qint64 kInicioDepoisBlocoK = 100000000;

// Element n of a line split at "|" (one trailing "|" dropped; element 0 is the text before the
// first "|", the record code element 1). A missing element ends the step with an error.
QStringView ElementoVisaoMerge(const QString& Linha, int n) {
    // The result is a view into Linha, not a copy, so Linha must outlive it. For "|0200|A1|"
    // element 1 is "0200" and element 2 is "A1"; element 3 raises, because the closing bar opens
    // no further field.
    QStringView texto(Linha);
    if (texto.endsWith(QLatin1Char('|')))
        texto.chop(1);
    qsizetype inicio = 0;
    for (int i = 0;; ++i) {
        const qsizetype fim = texto.indexOf(QLatin1Char('|'), inicio);
        if (i == n)
            return fim < 0 ? texto.mid(inicio) : texto.mid(inicio, fim - inicio);
        if (fim < 0)
            break;
        inicio = fim + 1;
    }
    throw EVorstalError(QStringLiteral("A linha \"%1\" não tem o campo %2.")
                            .arg(Linha.left(60), QString::number(n)));
}

QString ElementoLinhaMerge(const QString& Linha, int n) {
    return ElementoVisaoMerge(Linha, n).toString();
}

// A line holding nothing but blanks.
bool LinhaEmBrancoMerge(const QString& Linha) {
    for (const QChar c : Linha)
        if (!c.isSpace())
            return false;
    return true;
}

// The record that a new 0150, 0190 or 0200 line must come before: it follows the last block-0
// line whose record code sorts below it (its own code and its child records included).
QString RegistroSeguinteMerge(const QString& Registro) {
    if (Registro == u"0150")
        return QStringLiteral("0190");
    if (Registro == u"0190")
        return QStringLiteral("0200");
    // Codes are compared as text: a 0220 under the last product is below "0300", so a new 0200
    // goes after it and does not part a product from its child records.
    return QStringLiteral("0300");
}

}  // namespace

TMergeSPEDBLOCOK::TMergeSPEDBLOCOK(TConexaoServidor* ConexaoServidor, QObject* parent)
    : TClasseBasicaConexao(ConexaoServidor, parent) {
    CriarEstruturaDataSets();
}

TMergeSPEDBLOCOK::~TMergeSPEDBLOCOK() = default;

void TMergeSPEDBLOCOK::CriarEstruturaDataSets() {
    fDataSetMERGE = new TClientDataSet(this);
    fDataSetMERGE->setObjectName(QStringLiteral("fDataSetMERGE"));
    TFieldDefs& m = fDataSetMERGE->FieldDefs();
    // The order of these Adds must match TColunaLinhaMerge, because IncluirLinha fills a row by
    // position and not by field name. The status dataset below is tied to TColunaStatusMerge in
    // the same way.
    m.Add(QStringLiteral("IDX"), ftInteger, 0, true);
    m.Add(QStringLiteral("IDX_FILE"), ftInteger, 0, true);
    m.Add(QStringLiteral("ID_BLOCO"), ftString, 10, true);
    m.Add(QStringLiteral("ORIGEM"), ftString, 20, true);
    m.Add(QStringLiteral("CONTEUDO_BLOCO"), ftString, 5000, true);
    m.Add(QStringLiteral("CHAVE_BLOCO"), ftString, 200);
    m.Add(QStringLiteral("CHAVE_COMPLEMENTAR"), ftString, 2);
    fDataSetMERGE->CreateDataSet();
    fDataSetMERGE->SetLogChanges(false);

    fDataSetStatus = new TClientDataSet(this);
    fDataSetStatus->setObjectName(QStringLiteral("fDataSetStatus"));
    TFieldDefs& s = fDataSetStatus->FieldDefs();
    s.Add(QStringLiteral("IDX"), ftInteger, 0, true);
    s.Add(QStringLiteral("ID_BLOCO"), ftString, 10, true);
    s.Add(QStringLiteral("QTD_LINHA_SPED"), ftInteger);
    s.Add(QStringLiteral("QTD_LINHA_BLOCO_K"), ftInteger);
    s.Add(QStringLiteral("QTD_LINHA_NOVO_SPED"), ftInteger);
    fDataSetStatus->CreateDataSet();
    fDataSetStatus->SetLogChanges(false);
    // This index gives the status rows their block and code order, which GerarNovoArquivoSPED
    // relies on when it turns them into 9900 lines.
    fDataSetStatus->SetIndexFieldNames(QStringLiteral("IDX;ID_BLOCO"));
}

// Gives the place of the record's block in the file, from its first character: block 1 comes after
// K although "1" sorts before the letters. ProximaSequenciaLinha relies on K being 8, so
// renumbering means changing both.
int TMergeSPEDBLOCOK::OrdemDoBloco(const QString& Registro) {
    if (Registro.isEmpty())
        return 0;
    switch (Registro.at(0).unicode()) {
        case '0':
            return 1;
        case 'B':
            return 2;
        case 'C':
            return 3;
        case 'D':
            return 4;
        case 'E':
            return 5;
        case 'G':
            return 6;
        case 'H':
            return 7;
        case 'K':
            return 8;
        case '1':
            return 9;
        case '9':
            return 10;
        default:
            return 0;
    }
}

qint64 TMergeSPEDBLOCOK::ProximaSequenciaLinha(const QString& Registro) {
    const int ordem = OrdemDoBloco(Registro);
    if (ordem == 0)
        return 0;
    if (ordem == 8)
        return ++fUltSeqBlocoK;
    if (ordem >= 9)
        return ++fUltSeqDepoisBlocoK;
    return ++fUltSeqAntesBlocoK;
}

QString TMergeSPEDBLOCOK::CaminhoComparavel(const QString& Caminho) {
    const QFileInfo info(Caminho);
    if (info.exists())
        return info.canonicalFilePath();
    // canonicalFilePath() is empty for a missing file (the new file usually is): its folder's.
    const QString pasta = info.absoluteDir().canonicalPath();
    if (!pasta.isEmpty())
        return pasta + QLatin1Char('/') + info.fileName();
    return QDir::cleanPath(info.absoluteFilePath());
}

void TMergeSPEDBLOCOK::EfetuarPreValidacao() {
    if (fNomeNovoArquivoSPED.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Arquivo SPED de Destino não Informado."));
    if (fNomeArquivoBlocoK.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Arquivo com Bloco K não Informado."));
    if (fNomeArquivoSPED.trimmed().isEmpty())
        throw EVorstalError(QStringLiteral("Arquivo SPED não Informado."));
    if (!QFileInfo(fNomeArquivoSPED).isFile())
        throw EVorstalError(QStringLiteral("Arquivo SPED não Localizado."));
    if (!QFileInfo(fNomeArquivoBlocoK).isFile())
        throw EVorstalError(QStringLiteral("Arquivo com BLOCO K não Localizado."));
    const QString sped = CaminhoComparavel(fNomeArquivoSPED);
    const QString blocoK = CaminhoComparavel(fNomeArquivoBlocoK);
    const QString novo = CaminhoComparavel(fNomeNovoArquivoSPED);
    // Keeps the new file from replacing one of its own sources and a file from being merged with
    // itself. It follows the existence checks, so both inputs are compared by their canonical
    // paths, with links and ".." resolved.
    if (sped == blocoK || sped == novo || blocoK == novo)
        throw EVorstalError(QStringLiteral("Os arquivos informados não podem ser os mesmos."));
}

void TMergeSPEDBLOCOK::Processar() {
    // What a run accumulates is reset here, since the object can run again: keys left in fChaves,
    // for one, would make lines of the next block-K file pass as already present.
    fUltSeqAntesBlocoK = kInicioAntesBlocoK;
    fUltSeqBlocoK = kInicioBlocoK;
    fUltSeqDepoisBlocoK = kInicioDepoisBlocoK;
    // A run never inherits the places of an earlier run's file.
    fUltSeqBloco0150 = kInicioAntesBlocoK;
    fUltSeqBloco0190 = kInicioAntesBlocoK;
    fUltSeqBloco0200 = kInicioAntesBlocoK;
    fChaves.clear();
    fContagens.clear();
    fPosicaoContagem.clear();
    fPosicaoCodigoCurto.clear();
    fSequencias.clear();
    fRegistroDaLinha.clear();
    fLinha0990 = -1;
    fLinhasBloco0 = 0;
    fTotalLinhas = 0;
    fUltimosEventos = -1;
    try {
        EfetuarPreValidacao();
        fStatusProcessamento = QStringLiteral("01 - Iniciando Processamento. ");
        fPararProcessamento = false;
        fDataSetMERGE->EmptyDataSet();
        // No index may be active: row numbers index fSequencias and fRegistroDaLinha and locate
        // the 0990 row, so rows must stay in the order they were read.
        fDataSetMERGE->SetIndexFieldNames(QString());
        fDataSetStatus->EmptyDataSet();
        if (!fControlesDesligados) {
            fDataSetMERGE->DisableControls();
            fDataSetStatus->DisableControls();
            fControlesDesligados = true;
        }
        fStatusProcessamento = QStringLiteral("02 - Importando Arquivo SPED. ");
        LerArquivoSPED();
        fStatusProcessamento = QStringLiteral("03 - Importando Arquivo Bloco K. ");
        LerArquivoBlocoK();
        fStatusProcessamento = QStringLiteral("04 - Acertando Contadores de Linhas. ");
        AcertarRegistro0990();
        fStatusProcessamento = QStringLiteral("05 - Gerando Novo Arquivo SPED. ");
        GerarNovoArquivoSPED();
        fStatusProcessamento = QStringLiteral("99 - Fim da Geração do Arquivo SPED. ");
        LigarControles();
        // A stop raises nothing: the remaining steps return at once, and the status texts set
        // between them are overwritten here.
        if (fPararProcessamento)
            fStatusProcessamento = QStringLiteral("00 - Operação Interrompida pelo Usuário. ");
    } catch (const std::exception& e) {
        LigarControles();
        fStatusProcessamento = QStringLiteral("00 - Erro: ") + MensagemExcecao(e);
    } catch (...) {
        LigarControles();
        fStatusProcessamento = QStringLiteral("00 - Erro: ") + QStringLiteral("Erro desconhecido.");
    }
}

// May be called twice for one run, by PararProcessamento and again by Processar; the flag makes
// the second call do nothing, so each DisableControls is matched by one EnableControls.
void TMergeSPEDBLOCOK::LigarControles() {
    if (!fControlesDesligados)
        return;
    fControlesDesligados = false;
    fDataSetMERGE->EnableControls();
    fDataSetStatus->EnableControls();
}

// Can arrive through processEvents() in the middle of a step, so the rows can vanish between two
// lines. The loops therefore test the flag after RodarEventos, before they touch a row again.
void TMergeSPEDBLOCOK::PararProcessamento() {
    fPararProcessamento = true;
    fDataSetMERGE->EmptyDataSet();
    fDataSetStatus->EmptyDataSet();
    LigarControles();
}

void TMergeSPEDBLOCOK::RodarEventos() {
    // The window's stop button and status timer are served here. Letting the event loop run
    // after every line would cost more than the merge itself: at most every 20 ms. The heap is
    // trimmed once per step (TrimAppMemorySize), not per line: giving pages back while every
    // line is being kept only makes the next allocations fault them in again.
    static QElapsedTimer relogio;
    if (!relogio.isValid())
        relogio.start();
    const qint64 agora = relogio.elapsed();
    // fUltimosEventos is -1 at the start of a run, which lets the first call through; after one at
    // 100 ms, a call at 115 ms returns and one at 120 ms goes on.
    if (fUltimosEventos >= 0 && agora - fUltimosEventos < 20)
        return;
    fUltimosEventos = agora;
    if (QCoreApplication::instance())
        QCoreApplication::processEvents();
}

template <class F>
void TMergeSPEDBLOCOK::LerLinhas(const QString& Caminho, F&& PorLinha) {
    QFile arquivo(Caminho);
    if (!arquivo.open(QIODevice::ReadOnly))
        throw EVorstalError(QStringLiteral("Não foi possível abrir o arquivo \"%1\": %2")
                                .arg(Caminho, arquivo.errorString()));
    QStringDecoder decodificador("windows-1252");
    while (!fPararProcessamento && !arquivo.atEnd()) {
        // A line ends at LF or CR LF.
        QByteArray bytes = arquivo.readLine();
        if (bytes.endsWith('\n')) {
            bytes.chop(1);
            if (bytes.endsWith('\r'))
                bytes.chop(1);
        }
        const QString linha = decodificador.decode(bytes);
        if (!LinhaEmBrancoMerge(linha))
            PorLinha(linha);
        RodarEventos();
    }
    // Checked after the loop so that a read cut short by an error does not pass for the end of the
    // file.
    if (arquivo.error() != QFileDevice::NoError)
        throw EVorstalError(QStringLiteral("Falha na leitura do arquivo \"%1\": %2")
                                .arg(Caminho, arquivo.errorString()));
    FuncoesBasicas::TrimAppMemorySize();
}

// Gives the index of the code's counters in fContagens, adding an entry when the code is new.
// Entries are appended and never moved, so the index stays valid until the next run clears them.
int TMergeSPEDBLOCOK::PosicaoRegistro(QStringView Registro) {
    // Record codes repeat on every line: a code of up to four characters is found by its
    // characters packed in one number, without making a text of it.
    quint64 chave = 0;
    const bool curto = !Registro.isEmpty() && Registro.size() <= 4;
    if (curto) {
        for (const QChar c : Registro)
            chave = (chave << 16) | c.unicode();
        // Each character takes sixteen bits, so "K200" fills all 64. Lengths 1 to 3 go in the top
        // two bits, which shorter codes leave free; for length 4 the shift pushes the only set bit
        // out and adds nothing, leaving the four characters intact.
        chave |= quint64(Registro.size()) << 62;
        const auto it = fPosicaoCodigoCurto.constFind(chave);
        if (it != fPosicaoCodigoCurto.constEnd())
            return it.value();
    } else {
        const auto it = fPosicaoContagem.constFind(Registro.toString());
        if (it != fPosicaoContagem.constEnd())
            return it.value();
    }
    const int posicao = int(fContagens.size());
    TContagem nova;
    nova.Registro = Registro.toString();
    nova.Ordem = OrdemDoBloco(nova.Registro);
    fContagens.push_back(nova);
    if (curto)
        fPosicaoCodigoCurto.insert(chave, posicao);
    else
        fPosicaoContagem.insert(nova.Registro, posicao);
    return posicao;
}

void TMergeSPEDBLOCOK::IncluirLinha(int Registro, qint64 Sequencia, TOrigemLinha Origem,
                                    const QString& Linha, const QString& Chave,
                                    const QString& Complemento) {
    const QString& registro = fContagens[std::size_t(Registro)].Registro;
    // The row's number in the dataset, equal to its index in the two vectors filled below; rows
    // must be added through this method alone, or the three drift apart.
    const int linha = fTotalLinhas++;
    QVariant* c = fDataSetMERGE->NovaLinhaCarga();
    c[cmIdx] = qint64(fContagens[std::size_t(Registro)].Ordem);
    c[cmIdxFile] = Sequencia;
    c[cmIdBloco] = registro;
    c[cmOrigem] = Origem == olSped ? kMergeOrigemSped : kMergeOrigemBlocoK;
    c[cmConteudo] = Linha;
    if (!Chave.isEmpty())
        c[cmChave] = Chave;
    if (!Complemento.isEmpty())
        c[cmComplemento] = Complemento;
    fSequencias.push_back(Sequencia);
    fRegistroDaLinha.push_back(Registro);
    // Counts the 0990 line itself and the lines added from the block-K file, as the total in 0990
    // needs both.
    if (registro.startsWith(QLatin1Char('0'))) {
        ++fLinhasBloco0;
        if (fLinha0990 < 0 && registro == u"0990")
            fLinha0990 = linha;
    }
    AtualizarContagemBloco(Origem, Registro);
}

void TMergeSPEDBLOCOK::IncluirLinhaSPED(const QString& Linha) {
    // The EFD file's own block K and its block 9 are replaced.
    if (Linha.startsWith(u"|K") || Linha.startsWith(u"|9900|K") || Linha.startsWith(u"|9"))
        return;
    const int posicao = PosicaoRegistro(ElementoVisaoMerge(Linha, 1));
    const QString& registro = fContagens[std::size_t(posicao)].Registro;
    const qint64 sequencia = ProximaSequenciaLinha(registro);
    QString chave;
    QString complemento;
    if (registro == u"0200") {
        chave = ElementoLinhaMerge(Linha, 2);
        complemento = ElementoLinhaMerge(Linha, 7);
    } else if (registro == u"0150" || registro == u"0190") {
        chave = ElementoLinhaMerge(Linha, 2);
    }
    // The key joins record and code, as in "0200|A1", so a unit and a product with the same code
    // stay apart.
    if (!chave.isNull())
        fChaves.insert(registro + QLatin1Char('|') + chave);
    // Each place is the last block-0 line sorting below the record that must follow. With 0000,
    // 0001, 0150, 0190, 0200 and 0990 numbered 2 to 7, the places are 4 for 0150, 5 for 0190 and 6
    // for 0200; 0990 moves none. If the file has no 0150, new ones go after the last line below
    // "0190".
    if (registro.startsWith(QLatin1Char('0')) && sequencia > 0) {
        if (registro < RegistroSeguinteMerge(QStringLiteral("0150")))
            fUltSeqBloco0150 = sequencia;
        if (registro < RegistroSeguinteMerge(QStringLiteral("0190")))
            fUltSeqBloco0190 = sequencia;
        if (registro < RegistroSeguinteMerge(QStringLiteral("0200")))
            fUltSeqBloco0200 = sequencia;
    }
    IncluirLinha(posicao, sequencia, olSped, Linha, chave, complemento);
}

void TMergeSPEDBLOCOK::IncluirLinhaBlocoK(const QString& Linha) {
    const QStringView codigo = ElementoVisaoMerge(Linha, 1);
    if (codigo == u"0200" || codigo == u"0150" || codigo == u"0190") {
        const QString registro = codigo.toString();
        const QString chave = ElementoLinhaMerge(Linha, 2);
        // An item is known by its code alone: another TIPO_ITEM for a code already in the EFD
        // file would give two 0200 of one COD_ITEM.
        const QString complemento = registro == u"0200" ? ElementoLinhaMerge(Linha, 7) : QString();
        const QString k = registro + QLatin1Char('|') + chave;
        // Also drops a repeat inside the block-K file, since accepted keys are added next.
        if (fChaves.contains(k))
            return;
        fChaves.insert(k);
        // Takes the number of the line it follows and does not advance it. With a place of 6, two
        // new products both get 6, and the stable sort leaves them behind the original line in the
        // order read.
        const qint64 sequencia = registro == u"0200"   ? fUltSeqBloco0200
                                 : registro == u"0190" ? fUltSeqBloco0190
                                                       : fUltSeqBloco0150;
        IncluirLinha(PosicaoRegistro(codigo), sequencia, olBlocoK, Linha, chave, complemento);
        return;
    }
    if (Linha.startsWith(u"|K")) {
        const int posicao = PosicaoRegistro(codigo);
        IncluirLinha(posicao, ProximaSequenciaLinha(fContagens[std::size_t(posicao)].Registro),
                     olBlocoK, Linha, QString(), QString());
    }
    // Every other line of the block-K file (its 0000, block 9...) is dropped.
}

void TMergeSPEDBLOCOK::LerArquivoSPED() {
    if (fPararProcessamento)
        return;
    LerLinhas(fNomeArquivoSPED, [this](const QString& linha) { IncluirLinhaSPED(linha); });
    // A stop has emptied the dataset, so the load must not be completed nor the counts rewritten.
    if (fPararProcessamento)
        return;
    fDataSetMERGE->ConcluirCarga();
    GravarContagens();
}

void TMergeSPEDBLOCOK::LerArquivoBlocoK() {
    if (fPararProcessamento)
        return;
    LerLinhas(fNomeArquivoBlocoK, [this](const QString& linha) { IncluirLinhaBlocoK(linha); });
    if (fPararProcessamento)
        return;
    fDataSetMERGE->ConcluirCarga();
    GravarContagens();
}

void TMergeSPEDBLOCOK::AcertarRegistro0990() {
    if (fPararProcessamento || fLinha0990 < 0)
        return;
    // The rows are still in reading order here: the 0990 row is the one remembered.
    QVariant* c = fDataSetMERGE->CelulasCarga(fLinha0990);
    if (c == nullptr)
        return;
    // Set after both files are in: six block-0 lines plus one added product give "|0990|7|".
    c[cmConteudo] = QStringLiteral("|0990|") + QString::number(fLinhasBloco0) + QLatin1Char('|');
}

void TMergeSPEDBLOCOK::AtualizarContagemBloco(TOrigemLinha Origem, int Registro) {
    TContagem& c = fContagens[std::size_t(Registro)];
    int& contagem = Origem == olSped ? c.Sped : Origem == olBlocoK ? c.BlocoK : c.Novo;
    // A negative counter means the code has not been met in that source, and GravarContagens shows
    // it as null; the first line therefore sets 1 instead of adding.
    contagem = contagem < 0 ? 1 : contagem + 1;
}

void TMergeSPEDBLOCOK::GravarContagens() {
    const auto valor = [](int n) { return n < 0 ? QVariant() : QVariant(qint64(n)); };
    fDataSetStatus->EmptyDataSet();
    for (const TContagem& c : fContagens) {
        QVariant* linha = fDataSetStatus->NovaLinhaCarga();
        linha[csIdx] = qint64(c.Ordem);
        linha[csIdBloco] = c.Registro;
        linha[csSped] = valor(c.Sped);
        linha[csBlocoK] = valor(c.BlocoK);
        linha[csNovo] = valor(c.Novo);
    }
    fDataSetStatus->ConcluirCarga();
    fDataSetStatus->First();
}

void TMergeSPEDBLOCOK::GerarNovoArquivoSPED() {
    if (fPararProcessamento)
        return;
    // The output order: by sequence number, equal numbers in reading order (a new 0200 follows
    // the EFD file's line it was placed after). The rows stay in reading order.
    std::vector<int> ordem(fSequencias.size());
    std::iota(ordem.begin(), ordem.end(), 0);
    // Must be a stable sort: added lines share the number of an EFD line, which was read first and
    // has to stay first.
    std::stable_sort(ordem.begin(), ordem.end(), [this](int a, int b) {
        return fSequencias[std::size_t(a)] < fSequencias[std::size_t(b)];
    });
    // QSaveFile writes to a temporary file and replaces the target at commit(), so an error or a
    // stop before that leaves an earlier target untouched.
    QSaveFile saida(fNomeNovoArquivoSPED);
    if (!saida.open(QIODevice::WriteOnly))
        throw EVorstalError(QStringLiteral("Não foi possível criar o arquivo \"%1\": %2")
                                .arg(fNomeNovoArquivoSPED, saida.errorString()));
    const auto escrever = [&saida](const QString& linha) {
        const QByteArray bytes = Win1252::CodificarLatin1(linha);
        if (saida.write(bytes) != bytes.size() || saida.write("\r\n", 2) != 2)
            throw EVorstalError(QStringLiteral("Falha na gravação do arquivo: ") +
                                saida.errorString());
    };
    const int linhas = int(ordem.size());
    for (int i = 0; i < linhas && !fPararProcessamento; ++i) {
        const int linha = ordem[std::size_t(i)];
        escrever(fDataSetMERGE->ValorVisao(linha, cmConteudo).toString());
        AtualizarContagemBloco(olNovo, fRegistroDaLinha[std::size_t(linha)]);
        RodarEventos();
    }
    if (fPararProcessamento) {
        saida.cancelWriting();
        return;
    }
    // Must run before block 9 is written: it carries the counts of the lines just written into the
    // status rows read below.
    GravarContagens();

    // Block 9: the 9900 lines of the status rows (block order, then record code) and the four
    // of block 9 itself.
    const int registros = fDataSetStatus->RecordCount();
    // The number of 9900 lines: one per status row and four for 9001, 9900, 9990 and 9999. With 8
    // status rows c is 12.
    const qint64 c = 4 + registros;
    escrever(QStringLiteral("|9001|0|"));
    for (int i = 0; i < registros; ++i) {
        const QVariant novo = fDataSetStatus->ValorVisao(i, csNovo);
        escrever(QStringLiteral("|9900|") + fDataSetStatus->ValorVisao(i, csIdBloco).toString() +
                 QLatin1Char('|') + QString::number(novo.isNull() ? 0 : novo.toLongLong()) +
                 QLatin1Char('|'));
    }
    escrever(QStringLiteral("|9900|9001|1|"));
    escrever(QStringLiteral("|9900|9900|") + QString::number(c) + QLatin1Char('|'));
    escrever(QStringLiteral("|9900|9990|1|"));
    escrever(QStringLiteral("|9900|9999|1|"));
    // Block 9 also holds its 9001, 9990 and 9999 lines: with c at 12 it has 15.
    escrever(QStringLiteral("|9990|") + QString::number(c + 3) + QLatin1Char('|'));
    // The whole file: 20 lines written before block 9 and the 15 of block 9 give 35.
    escrever(QStringLiteral("|9999|") + QString::number(qint64(linhas) + c + 3) + QLatin1Char('|'));
    if (!saida.commit())
        throw EVorstalError(QStringLiteral("Não foi possível gravar o arquivo \"%1\": %2")
                                .arg(fNomeNovoArquivoSPED, saida.errorString()));
    FuncoesBasicas::TrimAppMemorySize();
}
