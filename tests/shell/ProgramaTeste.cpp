/*
 * Lets the shell tests run the program without a user: settings go to an INI, a timer works the
 * login window and a callback answers the message boxes. Most of it hangs on object lifetime.
 * TPrograma must be alive before paths, INI or log are used, because they resolve inside its
 * folder. TRoteiroLogin must exist before the login window opens, and TRespostas swaps the message
 * responder in and puts the previous one back, so nested ones have to end in reverse order.
 */
#include "ProgramaTeste.h"

#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include "ProgramaBanco.h"
#include "TesteBanco.h"
#include "U_AcessosSalvos.h"
#include "U_Aplicacao.h"
#include "U_DocumentosFiscais.h"
#include "U_Log.h"
#include "U_Login.h"
#include "U_Win1252.h"

namespace ProgramaTeste {

// The header declares pasta_ before app_, so the folder exists when its path is taken and is
// destroyed after the variable that names it.
TPrograma::TPrograma()
    : app_("LEDRAVON_APP_DIR", pasta_.Caminho()),
      cnpj_("LEDRAVON_ADMIN_CNPJ", QString()),
      senha_("LEDRAVON_ADMIN_SENHA", QString()),
      login_("LEDRAVON_ADMIN_LOGIN", QString()) {
    TF_Login::LimparEncerramento();
}

TPrograma::~TPrograma() {
    TF_Login::LimparEncerramento();
}

QString TPrograma::ArquivoIni() const {
    return Aplicacao::Pasta() + Aplicacao::NomeBase() + QStringLiteral(".ini");
}

QString TPrograma::ArquivoAcessos() const {
    return AcessosSalvos::ArquivoPadrao();
}

void TPrograma::GravarIni(const TParamBD& bd, const QStringList& linhasExtras) const {
    TArquivoIni ini;
    ini.SetCaminhoArquivo(Aplicacao::Pasta());
    ini.SetNomeArquivo(Aplicacao::NomeBase() + QStringLiteral(".ini"));
    // Read before SetParamBD, so that what the file held cannot replace the given section.
    ini.LerArquivoIni();
    ini.SetParamBD(bd);
    ini.GravarArquivoIni();
    if (linhasExtras.isEmpty())
        return;
    QFile f(ArquivoIni());
    if (!f.open(QIODevice::Append))
        return;
    // The leading line break keeps the first extra line off the file's last one: "[X]" and "A=1"
    // add "\r\n[X]\r\nA=1\r\n".
    f.write(Win1252::Codificar(QStringLiteral("\r\n") + linhasExtras.join(QStringLiteral("\r\n")) +
                               QStringLiteral("\r\n")));
}

QStringList TPrograma::LinhasLogCom(const QString& trecho) const {
    QFile f(TLog::PastaDoDia() + Aplicacao::NomeExecutavel() + QStringLiteral(".log"));
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return Win1252::Decodificar(f.readAll())
        .split(QStringLiteral("\r\n"), Qt::SkipEmptyParts)
        .filter(trecho);
}

TParamBD BancoTeste() {
    TParamBD p;
    p.TipoBanco = QStringLiteral("bdPostgreSQL");
    ProgramaBanco::ApontarParaBancoTeste(p);
    return p;
}

TParamBD BancoInexistente() {
    TParamBD p;
    p.TipoConector = QStringLiteral("tcbdDOA");
    p.TipoLogonDataBase = QStringLiteral("ldbStringConnection");
    p.TipoBanco = QStringLiteral("bdPostgreSQL");
    p.IPBanco = QStringLiteral("127.0.0.1");
    p.Porta = QStringLiteral("1");
    p.NomeBanco = QStringLiteral("ledravon");
    p.Usuario = QStringLiteral("ledravon");
    return p;
}

QString Cnpj(const QString& doze) {
    // For example, 112223330001 has the check digits 81 and gives 11222333000181.
    return doze + TDocumentosFiscais::DigitosCNPJ(doze);
}

class TRoteiroLogin::TVigia : public QObject {
  public:
    explicit TVigia(TRoteiroLogin* dono) : dono_(dono) {
        timer_.setInterval(20);
        QObject::connect(&timer_, &QTimer::timeout, this, [this] { Verificar(); });
        timer_.start();
    }
    void Verificar() {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* login = qobject_cast<TF_Login*>(w);
            if (login != nullptr && login->isVisible()) {
                // Stopped before the action, which may open a message box with its own event loop;
                // a tick there would run the action again.
                timer_.stop();
                dono_->executou_ = true;
                dono_->acao_(*login);
                // The remaining pointers were listed before the action, which may have destroyed
                // their windows.
                return;
            }
        }
    }

  private:
    TRoteiroLogin* dono_;
    QTimer timer_;
};

TRoteiroLogin::TRoteiroLogin(std::function<void(TF_Login&)> acao)
    : acao_(std::move(acao)), vigia_(new TVigia(this)) {}

TRoteiroLogin::~TRoteiroLogin() {
    // Ends the timer too, so no later tick can reach this object or its action.
    delete vigia_;
}

void Logar(TF_Login& login, const QString& senha) {
    login.E_Senha()->setText(senha);
    login.BB_Logar()->click();
}

TRespostas::TRespostas(std::function<void(int)> aoResponder)
    : aoResponder_(std::move(aoResponder)) {
    anterior_ = TMensagemPadrao::DefinirRespondente(
        [this](const QString& msg1, const QString& msg2, TTipoMsgPadrao tipo) {
            mensagens_.append({tipo, msg1, msg2});
            // The message is already in the list, so the first box passes 1 and the callback can
            // read it.
            if (aoResponder_)
                aoResponder_(int(mensagens_.size()));
            return tipo == tmpConfirmacao ? trmConfirmar : trmOk;
        });
}

TRespostas::~TRespostas() {
    TMensagemPadrao::DefinirRespondente(anterior_);
}

QStringList TRespostas::Textos() const {
    QStringList t;
    for (const TMensagem& m : mensagens_)
        t.append(m.Texto);
    return t;
}

}  // namespace ProgramaTeste
