#!/usr/bin/python
# -*- coding: utf-8 -*-

from __future__ import absolute_import, division, print_function
__metaclass__ = type

DOCUMENTATION = r'''
---
module: product
short_description: Install, update or remove one of the maker's Premiere Pro plug-ins
version_added: 0.1.0
description:
  - Brings one product of the Tavuri app list to the state asked for on the managed machine,
    through C(tavuri-portal-cli apply) there.
  - Whether anything needs doing is decided by the CLI from the version Adobe's installer agent
    lists and the newest version in the app list, so a second run reports no change.
  - The CLI works in the home of the user it runs as; set C(HOME) and the C(XDG_*) folders with
    the play's C(environment) keyword to work in another.
author:
  - Tavuri Portal developers
requirements:
  - C(tavuri-portal-cli) on the managed machine
  - Adobe's plug-in installer agent on the managed machine (Creative Cloud Desktop installs it)
extends_documentation_fragment:
  - action_common_attributes
  - tavuri.portal.cli
attributes:
  check_mode:
    support: full
    details: Runs C(apply --check), which downloads nothing and runs no installer.
  diff_mode:
    support: full
    details: Shows the installed version before and after.
  platform:
    support: full
    platforms: posix
options:
  name:
    description:
      - The product's ID in the app list, as C(tavuri-portal-cli list) shows it.
    type: str
    required: true
  state:
    description:
      - C(present) installs the product unless a version of it is installed already.
      - C(latest) installs it, or updates an older version to the newest in the app list.
      - C(absent) removes it.
    type: str
    choices: [present, latest, absent]
    default: present
notes:
  - A failure fails the task with the CLI's sentence in C(msg) and its word in C(code); products
    of other tasks and other hosts go on.
seealso:
  - module: tavuri.portal.product_info
'''

EXAMPLES = r'''
- name: Cutter at its newest version
  tavuri.portal.product:
    name: cutter
    state: latest

- name: Glint Color installed, whichever version is there
  tavuri.portal.product:
    name: glint

- name: No Loom Captions
  tavuri.portal.product:
    name: loom
    state: absent

- name: Against the studio's own service, with the CLI from a prefix
  tavuri.portal.product:
    name: cutter
    state: latest
    cli: /opt/tavuri/bin/tavuri-portal-cli
    site_base: https://portal.studio.example

- name: Every editor's workstation at the studio's set of plug-ins
  tavuri.portal.product:
    name: "{{ item.name }}"
    state: "{{ item.state }}"
  loop:
    - {name: cutter, state: latest}
    - {name: glint, state: present}
'''

RETURN = r'''
msg:
  description: The CLI's sentence, what it did or would do, or why it failed.
  returned: always
  type: str
  sample: Cutter 1.4.0 is installed. Open Premiere Pro, then Window > UXP Plugins > Cutter.
before:
  description: The installed version before the task; null when the product was not installed.
  returned: always
  type: str
  sample: 1.3.0
after:
  description:
    - The installed version after the task; null when the product is not installed.
    - In check mode, the version it would have.
  returned: always
  type: str
  sample: 1.4.0
code:
  description:
    - The CLI's word for the failure, such as C(unknown-product), C(coming-soon),
      C(other-platform), C(no-agent), C(install-failed) or C(catalog-unavailable).
  returned: failure
  type: str
  sample: no-agent
rc:
  description: The CLI's exit status.
  returned: failure
  type: int
  sample: 1
'''

import json

from ansible.module_utils.basic import AnsibleModule
from ansible_collections.tavuri.portal.plugins.module_utils.portal_cli import COMMON_OPTIONS, PortalCli


def version_lines(version):
    return version + '\n' if version else ''


def main():
    options = dict(
        name=dict(type='str', required=True),
        state=dict(type='str', default='present', choices=['present', 'latest', 'absent']),
    )
    options.update(COMMON_OPTIONS)
    module = AnsibleModule(argument_spec=options, supports_check_mode=True)
    name = module.params['name']

    cli = PortalCli(module)
    arguments = ['apply', '-', '--json']
    if module.check_mode:
        arguments.append('--check')
    wanted = json.dumps({'products': {name: module.params['state']}})
    rc, answer, stdout, stderr = cli.run(arguments, data=wanted)
    if answer is None:
        cli.fail_without_answer(rc, stdout, stderr)
    found = [result for result in answer.get('results', []) if result.get('id') == name]
    if not found:
        # The whole run failed before it reached the product: no app list, a bad setting.
        module.fail_json(msg=answer.get('error') or 'tavuri-portal-cli did not answer for %s.' % name,
                         code=answer.get('code'), rc=rc, stderr=stderr)
    result = found[0]

    outcome = dict(
        changed=bool(result.get('changed')),
        msg=result.get('message') or result.get('error') or '',
        before=result.get('before'),
        after=result.get('after'),
    )
    if module._diff:
        outcome['diff'] = dict(
            before=version_lines(outcome['before']),
            after=version_lines(outcome['after']),
            before_header='%s (installed version)' % name,
            after_header='%s (installed version)' % name,
        )
    if not result.get('ok'):
        module.fail_json(code=result.get('code'), rc=rc, **outcome)
    module.exit_json(**outcome)


if __name__ == '__main__':
    main()
