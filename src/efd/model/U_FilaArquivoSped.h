#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

#include "U_Log.h"

class TConexaoServidor;
class TSessaoPq;
struct TEntradaGeradorSped;

// The job runner's EFD queue: works the requests of tab_agendamento_sped waiting in "0".
//
// - Claim, on the control session: the oldest waiting row is set "1" "Em processamento." by a
//   guarded UPDATE over a SKIP LOCKED sub-query, and the session advisory lock
//   (ClasseBloqueio, row id) is taken before the claim commits; it is held until the row ends.
// - Work: the registered writer (RegistroGeradorSped) writes the file on the work connection
//   into a private temporary folder under the base name of des_arquivo; the file is zipped
//   into one entry of that name and stored with "2" "Arquivo gerado com sucesso." in one
//   transaction that locks the row and finds it still "1": a cancel committed before wins and
//   nothing is stored, one that comes meanwhile waits for the row and finds it "2" (too late).
//   Temporary files always go.
// - Cancel: the writer's progress looks at the row (at most once a second); at "3" it stops
//   and the row is left as the user set it. Either way a cancelled request logs "cancelado
//   pelo usuário" and keeps no file.
// - Failure: "3" with "Falha na geração do arquivo: " and the reason, logged.
// - Crash: at every pass, a "1" row whose advisory lock can be taken has lost its runner: it
//   ends "3" "Falha na geração do arquivo: processamento interrompido.".
class TFilaArquivoSped {
  public:
    // The first key of the advisory locks of the EFD requests.
    static constexpr int ClasseBloqueio = 7310;

    // `Conexao` (open, not owned) is handed to the writer; `ConnInfoControle` opens the
    // control session.
    TFilaArquivoSped(TConexaoServidor* Conexao, const QString& ConnInfoControle);
    ~TFilaArquivoSped();
    TFilaArquivoSped(const TFilaArquivoSped&) = delete;
    TFilaArquivoSped& operator=(const TFilaArquivoSped&) = delete;

    std::function<void(TTipoLog Tipo, const QString& Mensagem)> OnLog;

    int RecuperarInterrompidos();
    // Claims and works the oldest waiting request; false when none waits.
    bool ProcessarProximo();
    // One pass: RecuperarInterrompidos, then requests until none waits; how many were worked.
    int TrabalharFila();

    static QString TextoFalha() { return QStringLiteral("Falha na geração do arquivo: "); }
    static QString TextoSemGerador() {
        return TextoFalha() +
               QStringLiteral("o gerador de arquivos EFD ainda não está disponível.");
    }
    static QString TextoInterrompido() {
        return TextoFalha() + QStringLiteral("processamento interrompido.");
    }
    static QString TextoSucesso() { return QStringLiteral("Arquivo gerado com sucesso."); }
    // The success text followed by the required data the file lacks, when it lacks any, and by
    // what the period holds that the file leaves out, when it leaves anything out.
    // With pendencies (what keeps the file from being sound, an amount to pay without its
    // obligations), the text names them instead of the success.
    static QString TextoSucesso(const QStringList& DadosAusentes,
                                const QStringList& ForaDoArquivo = {},
                                const QStringList& Pendencias = {}) {
        QString texto = Pendencias.isEmpty() ? TextoSucesso()
                                             : QStringLiteral("Arquivo gerado com pendências: %1.")
                                                   .arg(Pendencias.join(QStringLiteral("; ")));
        if (!DadosAusentes.isEmpty())
            texto += QStringLiteral(" Dados obrigatórios ausentes, gravados em branco: %1.")
                         .arg(DadosAusentes.join(QStringLiteral("; ")));
        if (!ForaDoArquivo.isEmpty())
            texto += QStringLiteral(" Deixados fora do arquivo: %1.")
                         .arg(ForaDoArquivo.join(QStringLiteral("; ")));
        return texto;
    }

    // Called inside the transaction that keeps a file (or finds its request cancelled), with
    // the row locked, just before the commit: what another session does to the row then waits
    // for the outcome.
    std::function<void(qint64 Id)> AntesDeConfirmarArquivo;

  private:
    void Trabalhar(qint64 Id);
    void Gerar(qint64 Id, const TEntradaGeradorSped& Entrada, const QString& NomeArquivo);
    // Whether the row left "1"; looked up at most once a second unless `Agora`.
    bool Cancelado(qint64 Id, bool Agora = false);
    // Stores the archive with "2" when the row is still "1", under the row's lock; false when
    // it was cancelled first (nothing stored).
    bool Guardar(qint64 Id, const QByteArray& Zip, const QString& Texto);
    void Falhar(qint64 Id, const QString& Motivo);
    void GarantirControle();
    void Registrar(TTipoLog Tipo, const QString& Mensagem) const;

    TConexaoServidor* conexao_;
    QString connInfoControle_;
    std::unique_ptr<TSessaoPq> controle_;
    QElapsedTimer ultimaVista_;
    bool cancelado_ = false;
};
