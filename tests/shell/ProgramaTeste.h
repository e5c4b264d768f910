#pragma once

// What the program-shell tests share: a scratch program folder (INI, saved
// entries, log) with the first-start settings cleared, an INI naming a
// database, the login window driven from a timer while it runs modally, the
// message box answered by a script, and valid CNPJs.

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

#include "PastaTemporaria.h"
#include "U_ArquivoIni.h"
#include "U_MensagemPadrao.h"
#include "VariavelDeAmbiente.h"

class TF_Login;

namespace ProgramaTeste {

// The program folder is a scratch folder while this object lives; the
// first-start settings of the environment are removed and the "quit" of a
// previous login forgotten.
class TPrograma {
  public:
    TPrograma();
    ~TPrograma();
    QString Pasta() const { return pasta_.Caminho(); }
    QString ArquivoIni() const;
    QString ArquivoAcessos() const;
    // Writes the INI's BD section (other sections as the writer makes them) and
    // appends the given raw lines at the end of the file.
    void GravarIni(const TParamBD& bd, const QStringList& linhasExtras = {}) const;
    // The lines of today's log holding `trecho`.
    QStringList LinhasLogCom(const QString& trecho) const;

  private:
    PastaTemporaria pasta_;
    VariavelDeAmbiente app_;
    VariavelDeAmbiente cnpj_;
    VariavelDeAmbiente senha_;
    VariavelDeAmbiente login_;
};

// The BD section of this executable's test database.
TParamBD BancoTeste();
// A BD section whose server does not exist (refused at once).
TParamBD BancoInexistente();

// A CNPJ with its check digits for the first twelve digits.
QString Cnpj(const QString& doze);

// Runs `acao` once on the first login window shown while this object lives
// (the window runs modally, so the action runs from a timer inside its loop).
class TRoteiroLogin {
  public:
    explicit TRoteiroLogin(std::function<void(TF_Login&)> acao);
    ~TRoteiroLogin();
    bool Executou() const { return executou_; }

  private:
    std::function<void(TF_Login&)> acao_;
    bool executou_ = false;
    class TVigia;
    TVigia* vigia_;
};

// Types the password and presses "&Logar".
void Logar(TF_Login& login, const QString& senha);

// Answers every message box while it lives: records it and, when given,
// runs `aoResponder` first (with the count of messages so far).
class TRespostas {
  public:
    struct TMensagem {
        TTipoMsgPadrao Tipo;
        QString Texto;
        QString Detalhe;
    };
    explicit TRespostas(std::function<void(int)> aoResponder = {});
    ~TRespostas();
    const QList<TMensagem>& Mensagens() const { return mensagens_; }
    QStringList Textos() const;
    void Limpar() { mensagens_.clear(); }

  private:
    QList<TMensagem> mensagens_;
    std::function<void(int)> aoResponder_;
    TRespondenteMensagem anterior_;
};

}  // namespace ProgramaTeste
