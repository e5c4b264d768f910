#pragma once

#include <QHash>
#include <QSet>
#include <QString>
#include <vector>

#include "U_ClasseBasicaConexao.h"

class TClientDataSet;

// Combines an EFD ICMS/IPI file with a file that carries block K into a new EFD ICMS/IPI file:
// the EFD file's own block K and block 9 are left out, the block-K file's "|K" lines take the
// place of block K (after block H, before block 1), its participants (0150), units (0190) and
// items (0200) that the EFD file lacks are added to block 0, 0990 is recounted and block 9 is
// rebuilt with the record counts. Text only: the connection is not used.
//
// Every output line is a row of DataSetMERGE with its output sequence number (IDX_FILE): the
// lines before block K count from 1, block K from ten million, blocks 1 and 9 from one hundred
// million, so ordering by that number gives the file's order. The new file is ISO-8859-1
// (Win1252::CodificarLatin1) with CR LF line ends, written under a temporary name beside the
// target and renamed only when complete: a stop or an error leaves no new file and an existing
// one untouched.
//
// Everything runs on the calling (user-interface) thread; the steps let the event loop run
// while they read and write, so the window's stop button and status timer are served. A stop
// is honoured after the current line.
class TMergeSPEDBLOCOK : public TClasseBasicaConexao {
    Q_OBJECT
  public:
    Q_INVOKABLE explicit TMergeSPEDBLOCOK(TConexaoServidor* ConexaoServidor,
                                          QObject* parent = nullptr);
    ~TMergeSPEDBLOCOK() override;

    // ---- Inputs ----
    QString NomeArquivoSPED() const { return fNomeArquivoSPED; }
    void SetNomeArquivoSPED(const QString& v) { fNomeArquivoSPED = v; }
    QString NomeArquivoBlocoK() const { return fNomeArquivoBlocoK; }
    void SetNomeArquivoBlocoK(const QString& v) { fNomeArquivoBlocoK = v; }
    QString NomeNovoArquivoSPED() const { return fNomeNovoArquivoSPED; }
    void SetNomeNovoArquivoSPED(const QString& v) { fNomeNovoArquivoSPED = v; }

    // ---- Outcome ----
    // One row per output line: IDX, IDX_FILE, ID_BLOCO, ORIGEM, CONTEUDO_BLOCO, CHAVE_BLOCO,
    // CHAVE_COMPLEMENTAR.
    TClientDataSet* DataSetMERGE() const { return fDataSetMERGE; }
    // One row per record code (ordered by IDX, ID_BLOCO): QTD_LINHA_SPED, QTD_LINHA_BLOCO_K and
    // QTD_LINHA_NOVO_SPED; a count never raised stays null.
    TClientDataSet* DataSetStatus() const { return fDataSetStatus; }
    QString StatusProcessamento() const { return fStatusProcessamento; }
    bool PararProcessamentoSolicitado() const { return fPararProcessamento; }

    // Runs the whole merge; never raises: the outcome is in StatusProcessamento ("99 - ..." on
    // success, "00 - ..." after a stop or an error).
    void Processar();
    // Stop request (from the window, while a step lets the event loop run): both datasets are
    // emptied and the running step returns after its current line.
    void PararProcessamento();

    // Checks the three file names; raises with the message of the first failed check.
    void EfetuarPreValidacao();
    void EfetuarValidacao() {}

    // Block order of a record code by its first character: "0" 1, "B" 2, "C" 3, "D" 4, "E" 5,
    // "G" 6, "H" 7, "K" 8, "1" 9, "9" 10, any other 0.
    static int OrdemDoBloco(const QString& Registro);

    // The path by which two names are compared: the canonical path where the file (or else its
    // folder) exists, the cleaned absolute path otherwise; "./a.txt", "b/../a.txt" and "a.txt"
    // are the same file.
    static QString CaminhoComparavel(const QString& Caminho);

    // ---- Steps, in their order ----
    void LerArquivoSPED();
    void LerArquivoBlocoK();
    void AcertarRegistro0990();
    void GerarNovoArquivoSPED();

  private:
    struct TContagem {
        QString Registro;
        int Ordem = 0;
        int Sped = -1;  // -1: never counted (shown empty)
        int BlocoK = -1;
        int Novo = -1;
    };

    void CriarEstruturaDataSets();
    void IncluirLinhaSPED(const QString& Linha);
    void IncluirLinhaBlocoK(const QString& Linha);
    // Where a line comes from: the EFD file, the block-K file, or the new file being written.
    enum TOrigemLinha { olSped, olBlocoK, olNovo };
    // The counts' position of a record code (created when new).
    int PosicaoRegistro(QStringView Registro);
    void IncluirLinha(int Registro, qint64 Sequencia, TOrigemLinha Origem, const QString& Linha,
                      const QString& Chave, const QString& Complemento);
    void AtualizarContagemBloco(TOrigemLinha Origem, int Registro);
    // Publishes the counts into DataSetStatus.
    void GravarContagens();
    qint64 ProximaSequenciaLinha(const QString& Registro);
    // Reads a file line by line (Windows-1252), skipping lines blank after trimming, letting
    // the event loop run, until its end or a stop request.
    template <class F>
    void LerLinhas(const QString& Caminho, F&& PorLinha);
    void RodarEventos();
    void LigarControles();

    QString fNomeArquivoSPED;
    QString fNomeArquivoBlocoK;
    QString fNomeNovoArquivoSPED;
    TClientDataSet* fDataSetMERGE = nullptr;
    TClientDataSet* fDataSetStatus = nullptr;
    bool fPararProcessamento = false;
    QString fStatusProcessamento;
    qint64 fUltSeqAntesBlocoK = 0;
    qint64 fUltSeqBlocoK = 0;
    qint64 fUltSeqDepoisBlocoK = 0;
    // Where a new 0150, 0190 or 0200 of the block-K file goes: the sequence number of the last
    // block-0 line of the EFD file that such a line follows (its last line of that code, or of
    // that code's child records, or of the records before it). Reset at every run.
    qint64 fUltSeqBloco0150 = 0;
    qint64 fUltSeqBloco0190 = 0;
    qint64 fUltSeqBloco0200 = 0;

    // The keys of the 0150, 0190 and 0200 rows ("0200|COD_ITEM").
    QSet<QString> fChaves;
    std::vector<TContagem> fContagens;
    QHash<QString, int> fPosicaoContagem;     // codes of more than four characters
    QHash<quint64, int> fPosicaoCodigoCurto;  // codes of up to four, packed
    std::vector<qint64> fSequencias;          // IDX_FILE of each row, in reading order
    std::vector<int> fRegistroDaLinha;        // counts' position of each row's code
    int fLinha0990 = -1;                      // row of the first 0990 line, -1 without one
    int fLinhasBloco0 = 0;                    // rows whose record code begins with "0"
    int fTotalLinhas = 0;                     // rows appended in this run (reading order)
    bool fControlesDesligados = false;
    qint64 fUltimosEventos = -1;
};
